#ifndef SPINTA_MODEL_MURO_H_
#define SPINTA_MODEL_MURO_H_

#include <optional>
#include <span>
#include <variant>
#include <vector>

#include "model/opzioni_calcolo.h"
#include "model/parti.h"
#include "model/pressione.h"
#include "model/stratigrafia.h"
#include "model/terreno.h"

// A cantilever wall of reinforced concrete, per metre of its length: a stem
// with its back vertical and its front battered, on a footing with a toe in
// front of the stem and a heel behind it, the ground behind horizontal at the
// top of the stem. Lengths in m, unit weights in kN/m³, forces in kN/m,
// moments in kNm/m. x is measured from the toe (the footing's front edge)
// towards the soil, heights up from the base (the footing's underside),
// depths down from the ground behind (the top of the stem). Every formula in
// double from the widened floats.

struct muro {
  float altezza = 0;         // the stem, from the top of the footing to its top
  float spessore_testa = 0;  // the stem at its top
  float spessore_base = 0;   // the stem at the footing
  float punta = 0;           // from the stem's front face to the footing's front edge
  float tallone = 0;         // from the stem's back face to the footing's back edge
  float spessore_fondazione = 0;
  float gamma_cls = 25.0f;
  // The base's depth below the ground in front; absent, spessore_fondazione.
  std::optional<float> interramento;
  // The water table in front, its depth below the ground in front; absent,
  // no water in front: the toe is taken as drained.
  std::optional<float> falda_valle;
};

// The soil under the footing.
struct fondazione {
  float gamma = 0;
  std::optional<float> gamma_saturo;  // needed only where water reaches the base
  float c = 0;                        // c'; with phi 0, the undrained strength cu
  float phi = 0;                      // degrees; 0 for an undrained soil
  std::optional<float> attrito_base;  // delta of the base on the soil, degrees; absent, phi
  float adesione = 0;                 // kPa on the base
};

// A cantilever wall on its foundation soil, as a request holds it.
struct muro_del_lavoro {
  muro geometria;
  fondazione terreno;
};

// The keys of a wall and of its foundation soil, as a job file names them.
enum class chiave_muro {
  altezza,
  spessore_testa,
  spessore_base,
  punta,
  tallone,
  spessore_fondazione,
  gamma_cls,
  interramento,
  falda_valle,
};
enum class chiave_fondazione { gamma, gamma_saturo, c, phi, attrito_base, adesione };

// The range a value falls outside of.
enum class limite_muro {
  non_finito,             // an infinity or a NaN
  non_positivo,           // <= 0 where a value must be > 0
  negativo,               // < 0 where a value must be >= 0
  oltre_spessore_base,    // spessore_testa > spessore_base
  fuori_da_0_90,          // phi outside [0, 90)
  oltre_phi,              // attrito_base > phi
  non_piu_pesante_acqua,  // gamma_saturo <= the unit weight of water
};

template <typename Chiave>
struct fuori_intervallo {
  Chiave chiave;
  limite_muro limite;
};

// The first key, in the order of the enumerations, out of its range: every
// length > 0 but punta, interramento and falda_valle >= 0; gamma_cls > 0;
// spessore_testa <= spessore_base, compared once both are > 0. Empty when
// all are in range.
std::optional<fuori_intervallo<chiave_muro>> fuori_intervallo_muro(const muro& m);

// gamma > 0, gamma_saturo > 10, c >= 0, phi in [0, 90), attrito_base in
// [0, phi], adesione >= 0. Empty when all are in range.
std::optional<fuori_intervallo<chiave_fondazione>> fuori_intervallo_fondazione(const fondazione& f);

double larghezza_base(const muro& m);  // B = punta + spessore_base + tallone
// The thinnest piece a cut of the layers makes, m: a thinner one is left
// out. A wall whose H is thinner has no layers to retain.
inline constexpr double pezzo_minimo_taglio = 1e-6;

float altezza_dorso(const muro& m);          // H = altezza + spessore_fondazione, rounded to float
float interramento_di(const muro& m);        // interramento, or spessore_fondazione
float attrito_base_di(const fondazione& f);  // attrito_base, or phi

// The layers do not reach the depth asked for.
struct strati_insufficienti {
  float profondita = 0;         // the depth asked for, as the float compared
  float profondita_strati = 0;  // the bottom of the last layer
};

// The layers of strati (a layer set's layers, layer 1 first) down to the
// depth profondita: thickness, unit weight, cohesion, friction angle and
// water-table flag as given, the layer the depth crosses cut to the part
// above it, the results left to be computed. The boundaries are the running
// sums of the thicknesses in double, each rounded to float, compared with
// the depth as the float it is. The part above is the depth less the layer's
// top, rounded to float; a piece thinner than 1e-6 m is not made, the layer
// then lying wholly on the side of the other piece. Refused when the last
// layer's bottom lies above the depth.
std::variant<std::vector<terreno>, strati_insufficienti> strati_fino_a(
    std::span<const terreno> strati, float profondita);

// The layer set of every thrust of a request with a wall: the layers of s
// (computed or not: their inputs alone are read) cut at the wall's H,
// rounded to float, their results computed under the surcharge of s with
// pi. Refused, naming H and the layers' bottom, when they do not reach H.
std::variant<stratigrafia, strati_insufficienti> strati_al_dorso(const stratigrafia& s,
                                                                 const muro& m, pi_greco pi);

// A weight or a vertical load, where it acts.
struct peso {
  double valore = 0;  // kN/m, downwards
  double x = 0;       // from the toe
  double y = 0;       // the height of its centroid above the base
};

// The characteristic forces on the wall per metre.
struct forze_muro {
  double larghezza = 0;     // B
  float altezza_dorso = 0;  // H
  peso fusto_rettangolo;    // gamma_cls spessore_testa altezza, against the back
  peso fusto_triangolo;     // gamma_cls (spessore_base - spessore_testa) altezza / 2
  peso fondazione;          // gamma_cls B spessore_fondazione
  // tallone times the sum of gamma h of the layers down to altezza, at the
  // heel's middle; its height the centroid of that weight, layer by layer.
  peso terreno_sul_tallone;
  // q tallone at the heel's middle, at the ground's level.
  peso sovraccarico;
  // The layers down to H, computed by calcola's rule under q, which is their
  // surcharge: the virtual back, the vertical plane through the heel's back
  // edge.
  stratigrafia strati_dorso;
  // The thrust on the virtual back with its parts, horizontal (a smooth
  // vertical plane under horizontal ground); its moment about the base is
  // that about the toe, which lies at the base's level.
  parti_spinta spinta;
  // The pore pressure at the base: u_B behind (that of the layers down to H
  // at H), u_T = 10 (interramento - falda_valle) at the toe, 0 with no water
  // in front or where that is negative.
  double u_monte = 0;
  double u_valle = 0;
  // U = (u_B + u_T) B / 2, upwards, at the trapezoid's centroid
  // B (u_T + 2 u_B) / (3 (u_T + u_B)) from the toe; 0 at 0 where both are 0.
  double sottospinta = 0;
  double x_sottospinta = 0;
  // The depth of the water table behind below the base: 0 where the base
  // lies under it, the top of the first layer under the water table below H
  // otherwise; empty where none is.
  std::optional<double> falda_monte_sotto_base;
};

// The wall's four weights, in the order of forze_muro.
std::vector<peso> pesi(const forze_muro& f);
double somma_pesi(const forze_muro& f);    // the weights' sum, without the surcharge
double momento_pesi(const forze_muro& f);  // the sum of W x about the toe

// s: the characteristic layer set (the inputs of its layers only are read)
// and q, its surcharge on the ground behind; o: the pi that converts the
// layers' angles and whether the thrust on the virtual back takes the water
// of its tension cracks (calcola_parti). Refused when the layers do not
// reach H.
std::variant<forze_muro, strati_insufficienti> calcola_forze(const muro& m, const stratigrafia& s,
                                                             const opzioni_di_calcolo& o);
// With dry cracks.
std::variant<forze_muro, strati_insufficienti> calcola_forze(
    const muro& m, const stratigrafia& s, pi_greco pi = pi_greco::tre_e_quattordici);

#endif  // SPINTA_MODEL_MURO_H_
