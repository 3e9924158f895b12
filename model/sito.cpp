#include "model/sito.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

template <typename E>
std::size_t indice(E e) {
  return static_cast<std::size_t>(e);
}

void amplificazione_stratigrafica(azione_del_sito& a, const sito& s) {
  const espressione_ss& e = espressioni_ss[indice(s.suolo)];
  a.f0_per_ag = s.f0 * s.ag;
  a.ss_espressione = e.costante - e.coefficiente * a.f0_per_ag;
  a.ss = std::clamp(a.ss_espressione, e.minimo, e.massimo);
  if (a.ss_espressione < e.minimo)
    a.limite = limite_ss::minimo;
  else if (a.ss_espressione > e.massimo)
    a.limite = limite_ss::massimo;
}

coefficienti_pseudostatici coefficienti(double beta_m, double amax) {
  const double kh = beta_m * amax;
  return {beta_m, kh, rapporto_kv_kh * kh};
}

periodo_di_ritorno periodo(double vn, classe_uso classe, stato_limite stato) {
  periodo_di_ritorno p;
  p.vn_per_cu = vn * coefficienti_uso[indice(classe)];
  p.vr = std::max(p.vn_per_cu, periodo_minimo);
  p.pvr = probabilita_superamento[indice(stato)];
  p.tr = -p.vr / std::log(1.0 - p.pvr);
  return p;
}

}  // namespace

azione_del_sito calcola_azione_del_sito(const sito& s) {
  azione_del_sito a;
  amplificazione_stratigrafica(a, s);
  a.st = s.st ? *s.st : st_in_cresta[indice(s.topografia)];
  a.amax = a.ss * a.st * s.ag;
  a.muro = coefficienti(beta_m_muro_libero[indice(s.stato)], a.amax);
  if (s.stato == stato_limite::slv)
    a.ribaltamento =
        coefficienti(std::min(aumento_beta_m_ribaltamento * a.muro.beta_m, massimo_beta_m), a.amax);
  if (s.vn && s.classe) a.periodo = periodo(*s.vn, *s.classe, s.stato);
  return a;
}

std::optional<coefficiente_eccessivo> coefficiente_fuori_intervallo(const sito& s) {
  const azione_del_sito a = calcola_azione_del_sito(s);
  if (a.muro.kh >= massimo_coefficiente_sismico) return coefficiente_eccessivo{"kh", a.muro.kh};
  if (a.ribaltamento && a.ribaltamento->kh >= massimo_coefficiente_sismico)
    return coefficiente_eccessivo{"kh,rib", a.ribaltamento->kh};
  return std::nullopt;
}
