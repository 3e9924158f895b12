#include "relazione/sezioni.h"

#include <algorithm>

#include "relazione/testo.h"

std::string titolo_sezione(std::string_view titolo) {
  return "\n\n" + std::string(titolo) + "\n" + std::string(caratteri(titolo), '-') + "\n\n";
}

std::string tabella_allineata(const std::vector<std::vector<std::string>>& righe) {
  std::vector<std::size_t> larghezze;
  for (const auto& r : righe) {
    larghezze.resize(std::max(larghezze.size(), r.size()), 0);
    for (std::size_t k = 0; k < r.size(); ++k)
      larghezze[k] = std::max(larghezze[k], caratteri(r[k]));
  }
  std::string testo;
  for (const auto& r : righe) {
    std::string riga;
    for (std::size_t k = 0; k < r.size(); ++k)
      riga += (k > 0 ? "  " : "") + allineato(r[k], larghezze[k], k > 0);
    riga.erase(riga.find_last_not_of(' ') + 1);
    testo += riga + "\n";
  }
  return testo;
}

std::string altezza_o_non_definita(const std::optional<double>& altezza, double spinta) {
  const std::string stampata = in_decimali(spinta, 2);
  if (!altezza || stampata == "0.00" || stampata == "-0.00") return "non definita";
  return in_decimali(*altezza, 3);
}
