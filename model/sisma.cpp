#include "model/sisma.h"

#include <cmath>
#include <numbers>

#include "model/parti.h"
#include "model/statica.h"

namespace {

double gradi(double radianti) { return radianti * 180.0 / std::numbers::pi; }

// Radians.
double angolo_theta(const terreno& s, double kh, double kv, double segno) {
  const double tangente = kh / (1.0 + segno * kv);
  if (s.sotto_falda == 0) return std::atan(tangente);
  const double gamma = s.gamma;
  return std::atan(gamma / (gamma - double{gamma_acqua}) * tangente);
}

double angolo_phi_star(const terreno& s) {
  const double ka = s.ka;
  return std::asin((1.0 - ka) / (1.0 + ka));
}

// cos^2(phi* - theta) / (cos^2 theta [1 + sqrt(sin phi* sin(phi* - theta) / cos theta)]^2)
double mononobe_okabe(double phi_star, double theta) {
  const double radice =
      std::sqrt(std::sin(phi_star) * std::sin(phi_star - theta) / std::cos(theta));
  const double coseno = std::cos(phi_star - theta);
  const double coseno_theta = std::cos(theta);
  const double denominatore = 1.0 + radice;
  return coseno * coseno / (coseno_theta * coseno_theta * denominatore * denominatore);
}

// At theta 0 the formula is cos^2 phi* / (1 + sin phi*)^2 = ka, exact only
// to the rounding of phi*'s sine and cosine. Taken as the stored ka times the
// formula over its own value at 0, K_AE is the same number, and at theta 0
// the quotient of two equal computations is 1: K_AE is ka to the bit.
double coefficiente_k_ae(const terreno& s, double phi_star, double theta) {
  return double{s.ka} * (mononobe_okabe(phi_star, theta) / mononobe_okabe(phi_star, 0.0));
}

// The stored sa1 and sa2 plus what K_AE (1 + s kv) adds to ka: with kh = kv
// = 0 the static pressures to the bit, not the formula's, which differ from
// them by the rounding of sa1 and sa2 to float.
void pressioni(sisma_strato& r, const terreno& s, double sigma_v_sopra, const acqua_strato& u,
               double fattore_verticale) {
  const double ka = s.ka;
  const double aumento_k = r.k_ae * fattore_verticale - ka;
  const double sigma_v_sotto = s.sv;
  if (s.sotto_falda == 0) {
    const double aumento_coesivo = 2.0 * double{s.coesione} * (std::sqrt(r.k_ae) - std::sqrt(ka));
    r.sigma_tetto = double{s.sa1} + aumento_k * sigma_v_sopra - aumento_coesivo;
    r.sigma_fondo = double{s.sa2} + aumento_k * sigma_v_sotto - aumento_coesivo;
  } else {
    r.sigma_tetto = double{s.sa1} + aumento_k * (sigma_v_sopra - u.tetto);
    r.sigma_fondo = double{s.sa2} + aumento_k * (sigma_v_sotto - u.fondo);
  }
  r.parte = contributo_pressioni(s.potenza, r.sigma_tetto, r.sigma_fondo);
}

std::optional<sisma_rifiutato> strato_non_drenato(std::span<const terreno> strati) {
  for (std::size_t i = 0; i < strati.size(); ++i)
    if (strati[i].attrito == 0) return sisma_rifiutato{static_cast<int>(i + 1)};
  return std::nullopt;
}

// The layers' depths with their seismic parts, as acqua_nelle_fessure
// reads them.
std::vector<statica_strato> parti_sismiche(const sisma_muro& m, const statica_muro& statica) {
  std::vector<statica_strato> r = statica.strati;
  for (std::size_t i = 0; i < r.size(); ++i) r[i].parte = m.strati[i].parte;
  return r;
}

void totali(sisma_muro& m, const stratigrafia& s) {
  const statica_muro statica = calcola_statica(s);
  m.altezza_muro = statica.altezza_muro;
  m.spinta_statica = statica.spinta_totale;
  m.momento_statico = statica.momento;
  m.incremento = m.spinta - m.spinta_statica;
  m.momento = m.momento_statico + m.incremento * m.altezza_muro / 2.0;
  m.altezza = altezza_di(m.spinta, m.momento);
}

// The water of each state in its own tension zones, added to its thrust
// and moment; the soil's increment stays as totali found it.
void con_acqua_nelle_fessure(sisma_muro& m, const stratigrafia& s) {
  const statica_muro statica = calcola_statica(s);
  m.fessure_statiche = acqua_nelle_fessure(statica.strati, statica.altezza_muro);
  m.fessure = acqua_nelle_fessure(parti_sismiche(m, statica), statica.altezza_muro);
  const forza& w = m.fessure_statiche.totale;
  const forza& w_e = m.fessure.totale;
  m.spinta_statica += w.spinta;
  m.momento_statico += w.momento;
  m.spinta += w_e.spinta;
  m.momento += w_e.momento;
  m.altezza = altezza_di(m.spinta, m.momento);
}

}  // namespace

std::variant<sisma_muro, sisma_rifiutato> calcola_sisma(const stratigrafia& s, double kh, double kv,
                                                        verso v) {
  return calcola_sisma(s, kh, kv, v, {});
}

std::variant<sisma_muro, sisma_rifiutato> calcola_sisma(const stratigrafia& s, double kh, double kv,
                                                        verso v, const opzioni_di_calcolo& o) {
  const std::vector<terreno>& strati = s.strati;
  if (const auto rifiuto = strato_non_drenato(strati)) return *rifiuto;
  const double segno = static_cast<int>(v);
  const std::vector<acqua_strato> acqua = acqua_negli_strati(strati);
  sisma_muro m;
  double sigma_v_sopra = s.sovraccarico;
  for (std::size_t i = 0; i < strati.size(); ++i) {
    const terreno& t = strati[i];
    const double theta = angolo_theta(t, kh, kv, segno);
    const double phi_star = angolo_phi_star(t);
    if (phi_star < theta)
      return sisma_rifiutato{static_cast<int>(i + 1), causa_rifiuto::phi_star_minore_di_theta,
                             gradi(phi_star), gradi(theta)};
    sisma_strato r;
    r.theta = gradi(theta);
    r.phi_star = gradi(phi_star);
    r.k_ae = coefficiente_k_ae(t, phi_star, theta);
    pressioni(r, t, sigma_v_sopra, acqua[i], 1.0 + segno * kv);
    m.spinta += r.parte.spinta;
    m.strati.push_back(r);
    sigma_v_sopra = t.sv;
  }
  totali(m, s);
  if (o.fessure_piene) con_acqua_nelle_fessure(m, s);
  return m;
}
