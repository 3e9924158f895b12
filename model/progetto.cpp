/*
 * Computes the design thrust of a wall in two ways from one set of characteristic layers. Both
 * start from layers whose friction and cohesion are reduced by the material factors and whose
 * pressures are then computed again. The first way splits their thrust into parts and weights each
 * part; the second puts the action factors into the inputs, computes once more and multiplies the
 * whole result by gamma_g1.
 */
#include "model/progetto.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "model/ricalcolo.h"

namespace {

float attrito_di_progetto(float attrito, double gamma_phi, pi_greco p) {
  const double pi = valore_di(p);
  // The factor divides the tangent, not the angle: 30 degrees with gamma_phi 1.25 gives 0.577 /
  // 1.25 = 0.462, about 24.8 degrees and not 24.
  const double tangente = std::tan(double{attrito} * pi / 180.0) / gamma_phi;
  return static_cast<float>(std::atan(tangente) * 180.0 / pi);
}

spinta_per_via con_altezza(parti_spinta parti, double spinta, double momento) {
  return {std::move(parti), spinta, momento, altezza_di(spinta, momento)};
}

// gamma_g1 (S_terreno + S_acqua) + gamma_q S_sovraccarico, and the same of
// the moments.
spinta_per_via sugli_effetti(parti_spinta p, double gamma_g1, double gamma_q) {
  const double spinta =
      gamma_g1 * (p.terreno.spinta + p.acqua.spinta) + gamma_q * p.sovraccarico.spinta;
  const double momento =
      gamma_g1 * (p.terreno.momento + p.acqua.momento) + gamma_q * p.sovraccarico.momento;
  return con_altezza(std::move(p), spinta, momento);
}

// gamma_g1 (S_terreno + S_sovraccarico + S_acqua), and the same of the
// moments.
spinta_per_via sulle_azioni(parti_spinta p, double gamma_g1) {
  // The surcharge takes gamma_g1 like the rest because these parts were computed under a surcharge
  // already multiplied by gamma_q / gamma_g1.
  const double spinta = gamma_g1 * (p.terreno.spinta + p.sovraccarico.spinta + p.acqua.spinta);
  const double momento = gamma_g1 * (p.terreno.momento + p.sovraccarico.momento + p.acqua.momento);
  return con_altezza(std::move(p), spinta, momento);
}

// The inputs of the actions' way: each layer's cohesion divided by gamma_g1.
std::vector<terreno> coesioni_divise(const std::vector<terreno>& strati, double gamma_g1) {
  // Cohesion lowers the pressure by 2 c sqrt(ka); divided here, it returns to its own value when
  // sulle_azioni multiplies by gamma_g1. The copies still carry the old results, so they must go
  // through ricalcolata before use.
  std::vector<terreno> ingressi = strati;
  for (terreno& s : ingressi) s.coesione = static_cast<float>(double{s.coesione} / gamma_g1);
  return ingressi;
}

}  // namespace

terreno strato_di_progetto(const terreno& caratteristico, const fattori_terreno& m) {
  return strato_di_progetto(caratteristico, m, pi_greco::tre_e_quattordici);
}

terreno strato_di_progetto(const terreno& caratteristico, const fattori_terreno& m, pi_greco pi) {
  terreno d = caratteristico;
  // Friction 0 stays 0 and selects gamma_cu; gamma_phi and gamma_c are then not used.
  if (caratteristico.attrito == 0) {
    d.coesione = static_cast<float>(double{caratteristico.coesione} / m.gamma_cu);
    return d;
  }
  d.attrito = attrito_di_progetto(caratteristico.attrito, m.gamma_phi, pi);
  d.coesione = static_cast<float>(double{caratteristico.coesione} / m.gamma_c);
  return d;
}

stratigrafia strati_di_progetto(const stratigrafia& s, const fattori_terreno& m) {
  return strati_di_progetto(s, m, pi_greco::tre_e_quattordici);
}

stratigrafia strati_di_progetto(const stratigrafia& s, const fattori_terreno& m, pi_greco pi) {
  if (m.gamma_phi == 1 && m.gamma_c == 1 && m.gamma_cu == 1) return s;
  std::vector<terreno> ingressi;
  ingressi.reserve(s.strati.size());
  for (const terreno& t : s.strati) ingressi.push_back(strato_di_progetto(t, m, pi));
  // The surcharge stays characteristic here; its factor enters later, differently in each way.
  return ricalcolata(ingressi, s.sovraccarico, pi);
}

spinta_di_progetto calcola_progetto(const stratigrafia& s, const combinazione_muro& c) {
  return calcola_progetto(s, c, {});
}

spinta_di_progetto calcola_progetto(const stratigrafia& s, const combinazione_muro& c,
                                    const opzioni_di_calcolo& o) {
  const double g1 = c.azioni.g1.sfavorevole;
  const double q = c.azioni.q.sfavorevole;
  spinta_di_progetto d;
  d.strati = strati_di_progetto(s, c.terreno, o.pi);
  d.effetti = sugli_effetti(calcola_parti(d.strati, o), g1, q);
  // With q = 1.5, g1 = 1.3 and a surcharge of 10 this is 11.54, which sulle_azioni's factor 1.3
  // brings back to 15 = 1.5 x 10. g1 must not be 0.
  const auto sovraccarico_azioni = static_cast<float>(q * double{s.sovraccarico} / g1);
  // Starts from d.strati, so the cohesion is divided by the material factor and then by g1.
  d.strati_azioni = ricalcolata(coesioni_divise(d.strati.strati, g1), sovraccarico_azioni, o.pi);
  d.azioni = sulle_azioni(calcola_parti(d.strati_azioni, o), g1);
  return d;
}

spinta_di_progetto calcola_valori_di_progetto(const stratigrafia& s) {
  return calcola_progetto(s, approccio_2);
}

spinta_di_progetto calcola_valori_di_progetto(const stratigrafia& s, const opzioni_di_calcolo& o) {
  return calcola_progetto(s, approccio_2, o);
}
