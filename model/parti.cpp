/*
 * Splits the thrust that calcola_statica gives, first layer by layer into water and effective
 * pressure, then for the whole wall into soil, surcharge and water. The layers' water is
 * integrated here from the pore pressures, while the soil and the surcharge come out as
 * differences, so the parts add up to the total but for double rounding. The order matters: layers
 * first, then the thrust without surcharge, the differences, and last the water in the cracks.
 */
#include "model/parti.h"

#include <cmath>

#include "model/ricalcolo.h"

namespace {

forza forza_di(double spinta, double momento) {
  return {spinta, altezza_di(spinta, momento), momento};
}

faccia_strato faccia(double sigma_v, double u, float ka, float sigma_a) {
  return {sigma_v, u, sigma_v - u, double{ka}, double{sigma_a}, double{sigma_a} - u};
}

// The thrust of the pore pressure over the part of the layer below depth z0
// from its top, where the layer pushes on the wall.
forza acqua_sotto(const terreno& s, const acqua_strato& u, double z0, double altezza_sopra_tetto) {
  const double potenza = s.potenza;
  // Linear between the faces; the test on z0 keeps a layer of thickness 0 from dividing 0 by 0.
  // With u from 0 to 20 over 2 m and z0 = 0.5, u_z0 is 5, the thrust 25 x 1.5 / 2 = 18.75, and its
  // depth 0.5 + 1.5 x 45 / 75 = 1.4.
  const double u_z0 = z0 == 0 ? u.tetto : u.tetto + (u.fondo - u.tetto) * z0 / potenza;
  const double lunghezza = potenza - z0;
  const double spinta = (u_z0 + u.fondo) * lunghezza / 2.0;
  // A dry layer leaves here, before the centroid's formula divides by u_z0 + u.fondo, which is 0
  // for it.
  if (spinta == 0) return {};
  const double profondita = z0 + lunghezza * (u_z0 + 2.0 * u.fondo) / (3.0 * (u_z0 + u.fondo));
  return forza_di(spinta, spinta * (altezza_sopra_tetto - profondita));
}

parte_strato parte_di(const terreno& s, const statica_strato& statica, double sigma_v_sopra,
                      const acqua_strato& u, double altezza_muro) {
  parte_strato p;
  p.tetto = faccia(sigma_v_sopra, u.tetto, s.ka, s.sa1);
  p.fondo = faccia(double{s.sv}, u.fondo, s.ka, s.sa2);
  p.statica = statica;
  // A crack cuts the water's diagram at the same z0 as the layer's thrust, so the difference below
  // compares the same stretch of wall.
  const double z0 = statica.parte.fessura ? statica.parte.z0 : 0.0;
  if (statica.parte.fessura) p.z0_dal_piano = statica.tetto + z0;
  p.acqua = acqua_sotto(s, u, z0, altezza_muro - statica.tetto);
  p.efficace = forza_di(statica.parte.spinta - p.acqua.spinta, statica.momento - p.acqua.momento);
  return p;
}

// S(0) and M(0): the same inputs computed again by calcola's rule under no
// surcharge, each layer's part kept in p.
forza spinta_senza_sovraccarico(const stratigrafia& s0, std::vector<parte_strato>& p) {
  // p must hold one entry per layer of s0, in the same order: the three sets are read by one
  // index.
  const statica_muro m0 = calcola_statica(s0);
  for (std::size_t i = 0; i < p.size(); ++i) {
    p[i].sigma_a_tetto_senza_q = s0.strati[i].sa1;
    p[i].sigma_a_fondo_senza_q = s0.strati[i].sa2;
    p[i].senza_sovraccarico = forza_di(m0.strati[i].parte.spinta, m0.strati[i].momento);
  }
  return forza_di(m0.spinta_totale, m0.momento);
}

forza piu(const forza& a, const forza& b) {
  // Moments about the same base add up, heights do not, so the height is derived again from the
  // sums.
  return forza_di(a.spinta + b.spinta, a.momento + b.momento);
}

// The water in the cracks added to the water's part and to the total, whose
// height keeps calcola_statica's rule: none unless the thrust is above 0.
void con_acqua_nelle_fessure(parti_spinta& r, const statica_muro& statica) {
  r.fessure = acqua_nelle_fessure(statica.strati, statica.altezza_muro);
  r.acqua = piu(r.acqua, r.fessure.totale);
  const double spinta = r.totale.spinta + r.fessure.totale.spinta;
  const double momento = r.totale.momento + r.fessure.totale.momento;
  r.totale = {spinta, std::nullopt, momento};
  if (std::isfinite(spinta) && spinta > 0) r.totale.altezza = momento / spinta;
}

}  // namespace

// Empty for a thrust of 0 and for a quotient that is infinite or NaN; a negative thrust still gets
// a height.
std::optional<double> altezza_di(double spinta, double momento) {
  if (spinta == 0) return std::nullopt;
  const double altezza = momento / spinta;
  if (!std::isfinite(altezza)) return std::nullopt;
  return altezza;
}

// One entry per layer, so the result shares the index of strati. With gamma_acqua at 10, submerged
// layers of 2 and 3 m give {0, 20} and {20, 50}; a dry layer after them gives {0, 0} and restarts
// the count.
std::vector<acqua_strato> acqua_negli_strati(std::span<const terreno> strati) {
  std::vector<acqua_strato> acqua;
  double u = 0;  // at the bottom of the layer above while it is submerged
  for (const terreno& s : strati) {
    if (s.sotto_falda == 0) {
      acqua.push_back({});
      u = 0;
      continue;
    }
    const double tetto = u;
    u = tetto + double{gamma_acqua} * double{s.potenza};
    acqua.push_back({tetto, u});
  }
  return acqua;
}

parti_spinta calcola_parti(const stratigrafia& s) { return calcola_parti(s, {}); }

parti_spinta calcola_parti(const stratigrafia& s, const opzioni_di_calcolo& o) {
  const std::vector<terreno>& strati = s.strati;
  const float sovraccarico = s.sovraccarico;
  parti_spinta r;
  const statica_muro statica = calcola_statica(s);
  const std::vector<acqua_strato> acqua = acqua_negli_strati(strati);
  r.altezza_muro = statica.altezza_muro;
  double sigma_v_sopra = sovraccarico;
  for (std::size_t i = 0; i < strati.size(); ++i) {
    r.strati.push_back(
        parte_di(strati[i], statica.strati[i], sigma_v_sopra, acqua[i], r.altezza_muro));
    sigma_v_sopra = strati[i].sv;
    r.acqua.spinta += r.strati.back().acqua.spinta;
    r.acqua.momento += r.strati.back().acqua.momento;
  }
  r.acqua.altezza = altezza_di(r.acqua.spinta, r.acqua.momento);
  r.totale = {statica.spinta_totale, statica.altezza_risultante, statica.momento};

  // Called under a surcharge of 0 too, although its total is then replaced, because it also fills
  // each layer's figures without surcharge.
  r.senza_sovraccarico =
      spinta_senza_sovraccarico(sovraccarico == 0 ? s : ricalcolata(strati, 0.0f, o.pi), r.strati);
  if (sovraccarico == 0) r.senza_sovraccarico = forza_di(r.totale.spinta, r.totale.momento);
  const forza& s0 = r.senza_sovraccarico;
  r.sovraccarico = forza_di(r.totale.spinta - s0.spinta, r.totale.momento - s0.momento);
  r.terreno = forza_di(s0.spinta - r.acqua.spinta, s0.momento - r.acqua.momento);
  // Last, because terreno was found by subtracting r.acqua: with the cracks' water already in it,
  // the soil would come out too small.
  if (o.fessure_piene) con_acqua_nelle_fessure(r, statica);
  return r;
}
