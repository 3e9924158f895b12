#include "model/ricalcolo.h"

#include <algorithm>
#include <cmath>

#include "model/pressione.h"

float sovraccarico_implicito(const terreno& primo) {
  return static_cast<float>(double{primo.sv} - double{primo.gamma} * double{primo.potenza});
}

double arrotondamento_file(const terreno& s) {
  return mezza_cifra_file * (double{s.gamma} + double{s.potenza});
}

double tolleranza_risultato(float sv, double arrotondamento) {
  return 1e-5 * std::max(10.0, double{sv}) + arrotondamento;
}

double tolleranza_sovraccarico(const terreno& primo) {
  return tolleranza_risultato(primo.sv, mezza_cifra_file + arrotondamento_file(primo));
}

std::optional<float> sovraccarico_ricavato(std::span<const terreno> strati) {
  if (strati.empty()) return std::nullopt;
  const float q = sovraccarico_implicito(strati.front());
  if (std::abs(double{q}) <= tolleranza_sovraccarico(strati.front())) return 0.0f;
  return q;
}

tabella_strati ricalcolata(std::span<const terreno> strati, float sovraccarico) {
  tabella_strati t{};
  t[0].sv = sovraccarico;
  for (std::size_t i = 0; i < strati.size(); ++i) {
    const terreno& s = strati[i];
    terreno& nuovo = t[i + 1];
    nuovo.potenza = s.potenza;
    nuovo.gamma = s.gamma;
    nuovo.coesione = s.coesione;
    nuovo.attrito = s.attrito;
    nuovo.sotto_falda = s.sotto_falda;
  }
  calcola(t, static_cast<int>(strati.size()));
  return t;
}

std::vector<terreno> strati_ricalcolati(std::span<const terreno> strati, float sovraccarico) {
  const tabella_strati t = ricalcolata(strati, sovraccarico);
  const auto primo = t.begin() + 1;
  return {primo, primo + static_cast<std::ptrdiff_t>(strati.size())};
}
