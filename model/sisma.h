#ifndef SPINTA_MODEL_SISMA_H_
#define SPINTA_MODEL_SISMA_H_

#include <optional>
#include <span>
#include <variant>
#include <vector>

#include "model/acqua_fessure.h"
#include "model/opzioni_calcolo.h"
#include "model/spinta.h"
#include "model/stratigrafia.h"
#include "model/terreno.h"

// The seismic thrust by the pseudo-static method of Mononobe and Okabe, for a
// smooth vertical wall under horizontal ground, layer by layer. Depths and
// heights as in calcola_statica; everything in double from the stored floats,
// nothing stored.

// The direction of the vertical inertia: s = +1 adds it to the weight,
// s = -1 takes it from it.
enum class verso { piu = 1, meno = -1 };

struct sisma_strato {
  // The angle of the seismic resultant, degrees: atan(kh / (1 + s kv)) above
  // the water table, atan(gamma / (gamma - 10) kh / (1 + s kv)) below it.
  double theta = 0;
  // The friction angle the stored ka stands for, degrees:
  // asin((1 - ka) / (1 + ka)), so that K_AE at kh 0 is ka.
  double phi_star = 0;
  // cos^2(phi* - theta) / (cos^2 theta [1 + sqrt(sin phi* sin(phi* - theta) / cos theta)]^2),
  // computed as ka times its quotient by its value at theta 0, so that at
  // theta 0 it is the stored ka exactly.
  double k_ae = 0;
  // The seismic pressure at the top and at the bottom: K_AE (1 + s kv) sigma_v
  // - 2 c sqrt K_AE above the water table, K_AE (1 + s kv) (sigma_v - u) + u
  // below it, u as acqua_negli_strati gives it; computed as the stored sa1
  // and sa2 plus what K_AE (1 + s kv) in place of ka adds, so that with kh =
  // kv = 0 they are sa1 and sa2 exactly and S_E is S.
  double sigma_tetto = 0;
  double sigma_fondo = 0;
  contributo parte;  // the positive part of that diagram: contributo_pressioni's
};

struct sisma_muro {
  std::vector<sisma_strato> strati;
  double altezza_muro = 0;  // H, the sum of the thicknesses
  // S_E, the sum of the layers' seismic thrusts, and with the cracks full
  // the water in the seismic pressures' tension zones.
  double spinta = 0;
  // S: calcola_statica's total of the same layers, and with the cracks full
  // the water in their static tension zones.
  double spinta_statica = 0;
  double momento_statico = 0;  // M: its moment about the base
  // Delta S = S_E - S of the soil alone: (S_E - W_E) - (S - W), W_E and W the
  // water in the cracks of each. The water is no seismic increment: it acts
  // where its zones are, not at mid-height, and Delta S is the same with the
  // cracks dry or full. With the cracks dry, S_E - S.
  double incremento = 0;
  // M_E = M + Delta S H / 2: the increment at mid-height; with the cracks
  // full, M - M_W + Delta S H / 2 + M_W_E, each water at its own zones.
  double momento = 0;
  // M_E / S_E; empty when S_E is 0 or the quotient not finite.
  std::optional<double> altezza;
  // With the cracks full, W_E and W by zone; no zones with the cracks dry.
  acqua_fessure fessure;
  acqua_fessure fessure_statiche;
};

// Why no seismic thrust is given.
enum class causa_rifiuto {
  attrito_nullo,             // a layer with phi 0, undrained: not treated
  phi_star_minore_di_theta,  // no limit equilibrium in the layer
};

struct sisma_rifiutato {
  int strato = 0;  // the layer's number, from 1
  causa_rifiuto causa = causa_rifiuto::attrito_nullo;
  // Both angles in degrees for phi_star_minore_di_theta; 0 for attrito_nullo.
  double phi_star = 0;
  double theta = 0;
};

// s: the layers computed by calcola's rule under the surcharge of s (the
// seismic combination's psi2 q: the caller recomputes them). kh, kv: the
// seismic coefficients.
// Refused at the first layer with phi 0, before any angle is computed;
// otherwise at the first layer whose phi* is less than its theta.
std::variant<sisma_muro, sisma_rifiutato> calcola_sisma(const stratigrafia& s, double kh, double kv,
                                                        verso v);
// The same with the cracks as o takes them; o's pi is that of the layers'
// results, which nothing here computes again.
std::variant<sisma_muro, sisma_rifiutato> calcola_sisma(const stratigrafia& s, double kh, double kv,
                                                        verso v, const opzioni_di_calcolo& o);

#endif  // SPINTA_MODEL_SISMA_H_
