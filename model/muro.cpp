/*
 * Checks a cantilever wall and its foundation soil against their ranges, cuts the layers at a
 * depth and computes the characteristic forces per metre of wall. calcola_forze joins the steps:
 * one forze_muro is filled in turn by the own weights, the soil and surcharge on the heel, the
 * thrust and the uplift, and later steps read fields that earlier ones set. The range checks stand
 * apart: calcola_forze does not call them and takes the wall as given.
 */
#include "model/muro.h"

#include <cmath>
#include <cstddef>
#include <utility>

#include "model/pressione.h"
#include "model/ricalcolo.h"

namespace {

// A piece of a layer thinner than this is not made.
constexpr double pezzo_minimo = pezzo_minimo_taglio;

std::optional<limite_muro> positivo(float v) {
  if (!std::isfinite(v)) return limite_muro::non_finito;
  if (!(v > 0)) return limite_muro::non_positivo;
  return std::nullopt;
}

std::optional<limite_muro> non_negativo(float v) {
  if (!std::isfinite(v)) return limite_muro::non_finito;
  if (v < 0) return limite_muro::negativo;
  return std::nullopt;
}

std::optional<limite_muro> non_negativo(const std::optional<float>& v) {
  return v ? non_negativo(*v) : std::nullopt;
}

// Equal thicknesses pass: the stem is then a plain rectangle and its triangle weighs 0.
std::optional<limite_muro> testa_non_oltre_base(const muro& m) {
  if (m.spessore_testa > m.spessore_base) return limite_muro::oltre_spessore_base;
  return std::nullopt;
}

std::optional<limite_muro> angolo_di_attrito(float phi) {
  if (!std::isfinite(phi)) return limite_muro::non_finito;
  if (!(phi >= 0 && phi < 90)) return limite_muro::fuori_da_0_90;
  return std::nullopt;
}

std::optional<limite_muro> attrito_della_base(const fondazione& f) {
  if (!f.attrito_base) return std::nullopt;
  if (auto l = non_negativo(*f.attrito_base)) return l;
  if (*f.attrito_base > f.phi) return limite_muro::oltre_phi;
  return std::nullopt;
}

// A weight equal to that of water is refused too, so the submerged weight stays above 0.
std::optional<limite_muro> saturo(const std::optional<float>& gamma_saturo) {
  if (!gamma_saturo) return std::nullopt;
  if (!std::isfinite(*gamma_saturo)) return limite_muro::non_finito;
  if (!(*gamma_saturo > gamma_acqua)) return limite_muro::non_piu_pesante_acqua;
  return std::nullopt;
}

// The checks have all run by the time the array arrives, so each must cope with values that
// another one refuses; the array's order alone decides which key is reported.
template <typename Chiave, std::size_t N>
std::optional<fuori_intervallo<Chiave>> primo_fuori(
    const std::pair<Chiave, std::optional<limite_muro>> (&prove)[N]) {
  for (const auto& [chiave, limite] : prove)
    if (limite) return fuori_intervallo<Chiave>{chiave, *limite};
  return std::nullopt;
}

// The weight of the layers tallone wide, and the height of its centroid
// above the layers' bottom, layer by layer.
peso peso_colonna(std::span<const terreno> strati, double larghezza) {
  // The first loop finds the full depth, which turns each layer's depth into a height above the
  // bottom. With 1 m at 18 over 2 m at 20, the weights are 18 and 40, the moments 18 x 2.5 = 45
  // and 40 x 1 = 40, and y = 85 / 58 = 1.47 m.
  double peso_metro = 0, momento = 0, tetto = 0, profondita = 0;
  for (const terreno& s : strati) profondita += double{s.potenza};
  for (const terreno& s : strati) {
    const double w = double{s.gamma} * double{s.potenza};
    peso_metro += w;
    momento += w * (profondita - tetto - double{s.potenza} / 2.0);
    tetto += double{s.potenza};
  }
  peso p;
  p.valore = larghezza * peso_metro;
  if (peso_metro != 0) p.y = momento / peso_metro;
  return p;
}

// The depth below H of the top of the first layer under the water table
// that begins at or below H.
std::optional<double> falda_sotto(std::span<const terreno> strati, float h) {
  double fondo = 0;
  for (const terreno& s : strati) {
    // Rounded as strati_fino_a rounds its boundaries, so that a layer starting at H compares equal
    // to it.
    const float tetto = static_cast<float>(fondo);
    fondo += double{s.potenza};
    if (s.sotto_falda != 0 && tetto >= h) return double{tetto} - double{h};
  }
  return std::nullopt;
}

// Reads larghezza and strati_dorso, so both must be set first.
void sottospinta(forze_muro& f, const muro& m) {
  const std::vector<acqua_strato> u = acqua_negli_strati(f.strati_dorso.strati);
  f.u_monte = u.empty() ? 0.0 : u.back().fondo;
  if (m.falda_valle) {
    // Negative when the water in front lies below the base, which then gives no pressure at the
    // toe.
    const double battente = double{interramento_di(m)} - double{*m.falda_valle};
    f.u_valle = battente > 0 ? double{gamma_acqua} * battente : 0.0;
  }
  const double somma = f.u_monte + f.u_valle;
  // Leaves force and position at 0 and avoids dividing 0 by 0 below.
  if (somma == 0) return;
  f.sottospinta = somma * f.larghezza / 2.0;
  // With B = 3, u_monte = 30 and u_valle = 6, the uplift is 36 x 3 / 2 = 54 and acts at 3 x 66 /
  // 108 = 1.83 m, past the middle towards the heel, where the pressure is higher.
  f.x_sottospinta = f.larghezza * (f.u_valle + 2.0 * f.u_monte) / (3.0 * somma);
}

void pesi_propri(forze_muro& f, const muro& m) {
  const double g = m.gamma_cls, h = m.altezza, t = m.spessore_testa, sb = m.spessore_base;
  const double punta = m.punta, sf = m.spessore_fondazione;
  f.fusto_rettangolo = {g * t * h, punta + sb - t / 2.0, sf + h / 2.0};
  // The triangle's upright side touches the rectangle, so its centroid lies two thirds of its
  // width from the stem's front foot. With punta 0.5, base 0.6 and top 0.3, x is 0.5 + 0.2 = 0.7,
  // and the rectangle's is 0.95.
  f.fusto_triangolo = {g * (sb - t) * h / 2.0, punta + 2.0 * (sb - t) / 3.0, sf + h / 3.0};
  f.fondazione = {g * f.larghezza * sf, f.larghezza / 2.0, sf / 2.0};
}

}  // namespace

std::optional<fuori_intervallo<chiave_muro>> fuori_intervallo_muro(const muro& m) {
  using enum chiave_muro;
  // spessore_testa stands twice because its comparison must follow both positive checks: a top of
  // 0.5 on a base of 0 is reported as a base not positive, not as a top too thick.
  const std::pair<chiave_muro, std::optional<limite_muro>> prove[] = {
      {altezza, positivo(m.altezza)},
      {spessore_testa, positivo(m.spessore_testa)},
      {spessore_base, positivo(m.spessore_base)},
      {spessore_testa, testa_non_oltre_base(m)},
      {punta, non_negativo(m.punta)},
      {tallone, positivo(m.tallone)},
      {spessore_fondazione, positivo(m.spessore_fondazione)},
      {gamma_cls, positivo(m.gamma_cls)},
      {interramento, non_negativo(m.interramento)},
      {falda_valle, non_negativo(m.falda_valle)},
  };
  return primo_fuori(prove);
}

std::optional<fuori_intervallo<chiave_fondazione>> fuori_intervallo_fondazione(
    const fondazione& f) {
  using enum chiave_fondazione;
  // phi comes before attrito_base, whose upper limit is phi itself.
  const std::pair<chiave_fondazione, std::optional<limite_muro>> prove[] = {
      {gamma, positivo(f.gamma)},
      {gamma_saturo, saturo(f.gamma_saturo)},
      {c, non_negativo(f.c)},
      {phi, angolo_di_attrito(f.phi)},
      {attrito_base, attrito_della_base(f)},
      {adesione, non_negativo(f.adesione)},
  };
  return primo_fuori(prove);
}

double larghezza_base(const muro& m) {
  return double{m.punta} + double{m.spessore_base} + double{m.tallone};
}

float altezza_dorso(const muro& m) {
  return static_cast<float>(double{m.altezza} + double{m.spessore_fondazione});
}

float interramento_di(const muro& m) { return m.interramento.value_or(m.spessore_fondazione); }

float attrito_base_di(const fondazione& f) { return f.attrito_base.value_or(f.phi); }

std::variant<std::vector<terreno>, strati_insufficienti> strati_fino_a(
    std::span<const terreno> strati, float profondita) {
  std::vector<terreno> sopra;
  double fondo = 0;
  for (const terreno& s : strati) {
    const float tetto = static_cast<float>(fondo);
    fondo += double{s.potenza};
    // The depth is already reached, or what remains is too thin for a piece. A depth of 0 gives an
    // empty list here.
    if (double{profondita} - double{tetto} < pezzo_minimo) return sopra;
    terreno pezzo;
    pezzo.potenza = s.potenza;
    pezzo.gamma = s.gamma;
    pezzo.coesione = s.coesione;
    pezzo.attrito = s.attrito;
    pezzo.sotto_falda = s.sotto_falda;
    // A layer ending at the depth, or past it by less than pezzo_minimo, is kept whole. With
    // layers of 2 m and 3 m and a depth of 3.5, the first is kept and the second cut to 1.5.
    const bool attraversato =
        double{static_cast<float>(fondo)} - double{profondita} >= pezzo_minimo;
    if (attraversato) pezzo.potenza = static_cast<float>(double{profondita} - double{tetto});
    sopra.push_back(pezzo);
    if (attraversato) return sopra;
  }
  const float fondo_strati = static_cast<float>(fondo);
  // Layers that end at the depth leave the loop without returning, and are accepted here with the
  // same tolerance.
  if (double{profondita} - double{fondo_strati} < pezzo_minimo) return sopra;
  return strati_insufficienti{profondita, fondo_strati};
}

// Cuts and recomputes with the same calls as calcola_forze, so both get the same layers for the
// same pi; keep the two in step.
std::variant<stratigrafia, strati_insufficienti> strati_al_dorso(const stratigrafia& s,
                                                                 const muro& m, pi_greco pi) {
  auto dorso = strati_fino_a(s.strati, altezza_dorso(m));
  if (auto* corti = std::get_if<strati_insufficienti>(&dorso)) return *corti;
  return ricalcolata(std::get<std::vector<terreno>>(dorso), s.sovraccarico, pi);
}

// Both sums below go through this list, so a weight added here enters the total and the moment
// together.
std::vector<peso> pesi(const forze_muro& f) {
  return {f.fusto_rettangolo, f.fusto_triangolo, f.fondazione, f.terreno_sul_tallone};
}

double somma_pesi(const forze_muro& f) {
  double somma = 0;
  for (const peso& p : pesi(f)) somma += p.valore;
  return somma;
}

double momento_pesi(const forze_muro& f) {
  double somma = 0;
  for (const peso& p : pesi(f)) somma += p.valore * p.x;
  return somma;
}

std::variant<forze_muro, strati_insufficienti> calcola_forze(const muro& m, const stratigrafia& s,
                                                             pi_greco pi) {
  return calcola_forze(m, s, opzioni_di_calcolo{pi, false});
}

std::variant<forze_muro, strati_insufficienti> calcola_forze(const muro& m, const stratigrafia& s,
                                                             const opzioni_di_calcolo& o) {
  forze_muro f;
  f.larghezza = larghezza_base(m);
  f.altezza_dorso = altezza_dorso(m);
  auto dorso = strati_fino_a(s.strati, f.altezza_dorso);
  if (auto* corti = std::get_if<strati_insufficienti>(&dorso)) return *corti;
  // Needs no check of its own: altezza is not deeper than H when the footing's thickness is
  // positive, so layers that reach H reach it too.
  const auto sul_tallone = std::get<std::vector<terreno>>(strati_fino_a(s.strati, m.altezza));

  pesi_propri(f, m);
  const double x_tallone = double{m.punta} + double{m.spessore_base} + double{m.tallone} / 2.0;
  const double sf = m.spessore_fondazione;
  f.terreno_sul_tallone = peso_colonna(sul_tallone, m.tallone);
  f.terreno_sul_tallone.x = x_tallone;
  // peso_colonna measures from the top of the footing; adding its thickness moves the height to
  // the base.
  f.terreno_sul_tallone.y += sf;
  f.sovraccarico = {double{s.sovraccarico} * double{m.tallone}, x_tallone, sf + double{m.altezza}};

  f.strati_dorso = ricalcolata(std::get<std::vector<terreno>>(dorso), s.sovraccarico, o.pi);
  f.spinta = calcola_parti(f.strati_dorso, o);
  sottospinta(f, m);
  // Water behind at the base means depth 0. Otherwise the search takes the full layer set, since
  // strati_dorso stops at H.
  f.falda_monte_sotto_base =
      f.u_monte > 0 ? std::optional<double>{0.0} : falda_sotto(s.strati, f.altezza_dorso);
  return f;
}
