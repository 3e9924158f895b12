#include "model/combinazione_sismica.h"

#include "model/progetto.h"
#include "model/ricalcolo.h"

namespace {

// The M2 factors on the soil, the same in both M2 combinations.
constexpr const combinazione& m2 = combinazioni_ntc[1];
static_assert(combinazioni_ntc[1].gamma_phi == combinazioni_ntc[2].gamma_phi &&
              combinazioni_ntc[1].gamma_c == combinazioni_ntc[2].gamma_c &&
              combinazioni_ntc[1].gamma_cu == combinazioni_ntc[2].gamma_cu);

}  // namespace

std::variant<sisma_di_combinazione, sisma_negato> calcola_combinazione_sismica(
    std::span<const terreno> strati, float sovraccarico, double kh, double kv, double psi2) {
  sisma_di_combinazione c;
  c.sovraccarico = static_cast<float>(psi2 * double{sovraccarico});
  c.strati_m1 = strati_ricalcolati(strati, c.sovraccarico);
  c.strati_m2 = strati_di_progetto(strati, m2, c.sovraccarico);
  std::size_t k = 0;
  for (const parametri gruppo : {parametri::m1, parametri::m2}) {
    const auto& gli_strati = gruppo == parametri::m1 ? c.strati_m1 : c.strati_m2;
    for (const verso s : {verso::piu, verso::meno}) {
      auto esito = calcola_sisma(gli_strati, c.sovraccarico, kh, kv, s);
      if (const auto* r = std::get_if<sisma_rifiutato>(&esito)) return sisma_negato{gruppo, s, *r};
      c.casi[k++] = {gruppo, s, std::get<sisma_muro>(std::move(esito))};
    }
  }
  return c;
}
