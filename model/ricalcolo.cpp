/*
 * Rebuilds a layer set's results from its inputs, and recovers from layer 1's stored stress the
 * surcharge they were computed under. The tolerances here decide when such a derived value is only
 * rounding, and a recovered surcharge that small becomes exactly 0.
 */
#include "model/ricalcolo.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "model/pressione.h"

float sovraccarico_implicito(const terreno& primo) {
  return static_cast<float>(double{primo.sv} - double{primo.gamma} * double{primo.potenza});
}

double arrotondamento_file(const terreno& s) {
  return mezza_cifra_file * (double{s.gamma} + double{s.potenza});
}

double tolleranza_risultato(float sv, double arrotondamento) {
  // With arrotondamento 0, an sv of 50 allows 5e-4, and an sv of 4 the floor of 1e-4.
  return 1e-5 * std::max(10.0, double{sv}) + arrotondamento;
}

namespace {

// How far from 0 a surcharge derived from layer 1 counts as 0:
// tolleranza_risultato of layer 1, the one layer whose thickness and unit
// weight it is derived through.
double tolleranza_sovraccarico(const terreno& primo) {
  // The lone mezza_cifra_file is for the rounding of sv itself, the other term for that of the
  // product subtracted from it.
  return tolleranza_risultato(primo.sv, mezza_cifra_file + arrotondamento_file(primo));
}

}  // namespace

std::optional<float> sovraccarico_ricavato(std::span<const terreno> strati) {
  if (strati.empty()) return std::nullopt;
  const float q = sovraccarico_implicito(strati.front());
  if (std::abs(double{q}) <= tolleranza_sovraccarico(strati.front())) return 0.0f;
  return q;
}

stratigrafia ricalcolata(std::span<const terreno> strati, float sovraccarico) {
  return ricalcolata(strati, sovraccarico, pi_greco::tre_e_quattordici);
}

stratigrafia ricalcolata(std::span<const terreno> strati, float sovraccarico, pi_greco pi) {
  stratigrafia r{sovraccarico, {}};
  r.strati.reserve(strati.size());
  for (const terreno& s : strati) {
    // Only the inputs are copied, so no earlier result can pass into the new set; calcola_strati
    // then fills ka, sv, sa1 and sa2.
    terreno& nuovo = r.strati.emplace_back();
    nuovo.potenza = s.potenza;
    nuovo.gamma = s.gamma;
    nuovo.coesione = s.coesione;
    nuovo.attrito = s.attrito;
    nuovo.sotto_falda = s.sotto_falda;
  }
  calcola_strati(r.strati, sovraccarico, pi);
  return r;
}

stratigrafia strati_con_il_pi(const stratigrafia& s, pi_greco pi) {
  if (pi == pi_greco::tre_e_quattordici) return s;
  return ricalcolata(s.strati, s.sovraccarico, pi);
}

stratigrafia stratigrafia_del_file(std::vector<terreno> strati) {
  // Read before the layers are moved into the result.
  const float q = sovraccarico_ricavato(strati).value_or(0.0f);
  return {q, std::move(strati)};
}
