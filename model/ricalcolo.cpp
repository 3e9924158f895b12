#include "model/ricalcolo.h"

#include "model/pressione.h"

float sovraccarico_implicito(const terreno& primo) {
  return static_cast<float>(double{primo.sv} - double{primo.gamma} * double{primo.potenza});
}

std::optional<int> strato_con_falda_non_valida(std::span<const terreno> strati) {
  for (std::size_t i = 0; i < strati.size(); ++i)
    if (strati[i].sotto_falda != 0 && strati[i].sotto_falda != 1) return static_cast<int>(i + 1);
  return std::nullopt;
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
