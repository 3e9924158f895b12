#ifndef SPINTA_MODEL_PROGETTO_H_
#define SPINTA_MODEL_PROGETTO_H_

#include <optional>

#include "model/fattori.h"
#include "model/opzioni_calcolo.h"
#include "model/parti.h"
#include "model/stratigrafia.h"
#include "model/terreno.h"

// Design values of the thrust under the Italian building code of 2018 (NTC
// 2018), with the factors of model/fattori.h, by both ways of §6.2.4.1: on
// the effects of the actions (6.2.2b) and on the actions themselves
// (6.2.2a).

// The design inputs of one layer under m: tan phi'd = tan phi'k / gamma_phi,
// the angle converted with the program's pi (3.14), or the pi asked for,
// both ways; c'd = c'k / gamma_c, or c / gamma_cu for a layer with phi 0,
// taken as undrained. Each rounded to float once. Thickness, unit weight and
// water-table flag as given; the results (ka, sv, sa1, sa2) are left as
// they were, not computed.
terreno strato_di_progetto(const terreno& caratteristico, const fattori_terreno& m);
terreno strato_di_progetto(const terreno& caratteristico, const fattori_terreno& m, pi_greco pi);

// The design layers of s with their results computed by calcola's rule
// under the surcharge of s, with 3.14 for pi or the pi asked for; s itself,
// its results as they are, when every factor of m is 1 (M1): the design
// layers are then the characteristic ones, and their figures are the
// characteristic figures, not a second computation of them. s's results
// are those of the same pi (model/opzioni_calcolo.h).
stratigrafia strati_di_progetto(const stratigrafia& s, const fattori_terreno& m);
stratigrafia strati_di_progetto(const stratigrafia& s, const fattori_terreno& m, pi_greco pi);

// The two ways of §6.2.4.1.
enum class via { effetti, azioni };

// The design thrust by one way: the parts of the thrust it is made of and
// the design thrust, its moment about the base and its height.
struct spinta_per_via {
  // On the effects: calcola_parti of the design layers under the surcharge.
  // On the actions: calcola_parti of the design layers with c'd / gamma_G1
  // under gamma_Q q / gamma_G1. With the cracks full, the water in each
  // layer set's own tension zones is in its water part, and so takes
  // gamma_G1 by either way.
  parti_spinta parti;
  double spinta = 0;   // S_d
  double momento = 0;  // M_d
  // M_d / S_d; empty when S_d is 0 or the quotient not finite.
  std::optional<double> altezza;
};

struct spinta_di_progetto {
  // strati_di_progetto's layers: phi'd, c'd, ka_d and results, under the
  // characteristic surcharge q.
  stratigrafia strati;
  // The layers of the actions' way: those of strati with c'd / gamma_G1, each
  // rounded to float once, computed under gamma_Q q / gamma_G1, rounded to
  // float once, which is their surcharge.
  stratigrafia strati_azioni;
  // S_d = gamma_G1 (S_terreno + S_acqua) + gamma_Q S_sovraccarico of the parts
  // of strati, M_d the same sum of the parts' moments.
  spinta_per_via effetti;
  // With every unit weight (the water's too) times gamma_G1 and the
  // surcharge times gamma_Q, every pressure is gamma_G1 times that of
  // strati_azioni, its positive part too: S_d = gamma_G1 S, M_d = gamma_G1 M
  // of strati_azioni.
  spinta_per_via azioni;
};

// s: the characteristic layers and the surcharge they were computed under.
// The unfavourable factors of c's actions apply, G1 to the soil and the
// water, Q to the surcharge. With 3.14 for pi and the cracks dry, or as o
// asks: the design layers are computed with the pi of o.
spinta_di_progetto calcola_progetto(const stratigrafia& s, const combinazione_muro& c);
spinta_di_progetto calcola_progetto(const stratigrafia& s, const combinazione_muro& c,
                                    const opzioni_di_calcolo& o);

// calcola_progetto of s for approccio_2, the one combination that gives the
// wall a design thrust.
spinta_di_progetto calcola_valori_di_progetto(const stratigrafia& s);
spinta_di_progetto calcola_valori_di_progetto(const stratigrafia& s, const opzioni_di_calcolo& o);

#endif  // SPINTA_MODEL_PROGETTO_H_
