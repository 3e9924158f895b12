#ifndef SPINTA_MODEL_PARTI_H_
#define SPINTA_MODEL_PARTI_H_

#include <optional>
#include <span>
#include <vector>

#include "model/acqua_fessure.h"
#include "model/forza.h"
#include "model/opzioni_calcolo.h"
#include "model/statica.h"
#include "model/stratigrafia.h"
#include "model/terreno.h"

// The thrust on the wall taken apart: per layer the stresses at its faces and
// its thrust split into the part of the effective pressure and the part of
// the water; for the wall the parts of the soil, of the surcharge and of the
// water. Of a layer set whose results are those that calcola gives its
// layers under its surcharge. Depths are measured down from the top
// of the soil, heights up from the base of the wall, as in calcola_statica.
// Everything is in double from the stored floats.

// Pore pressure at the top and at the bottom of one layer.
struct acqua_strato {
  double tetto = 0;
  double fondo = 0;
};

// The pore pressure of each layer, as calcola takes it: 0 in a layer not
// under the water table; in a run of consecutive submerged layers 0 at the
// top of the run, growing by 10 times each layer's thickness through it.
std::vector<acqua_strato> acqua_negli_strati(std::span<const terreno> strati);

// The stresses at one face (top or bottom) of a layer.
struct faccia_strato {
  double sigma_v = 0;           // total vertical stress
  double u = 0;                 // pore pressure
  double sigma_v_efficace = 0;  // sigma_v - u
  double ka = 0;                // the layer's stored ka
  double sigma_a = 0;           // active pressure: the stored sa1 at the top, sa2 at the bottom
  double sigma_a_efficace = 0;  // sigma_a - u
};

struct parte_strato {
  faccia_strato tetto;
  faccia_strato fondo;
  // The layer's depths, thrust (contributo_strato's, with its crack and z0
  // below the layer's top), point of application and moment, exactly as
  // calcola_statica gives them.
  statica_strato statica;
  // Depth of the crack's bottom below the top of the soil: statica.tetto +
  // statica.parte.z0; empty without a crack.
  std::optional<double> z0_dal_piano;
  // The thrust of u over the part of the layer that pushes on the wall (all
  // of it without a crack, the part below z0 with one), acting at that
  // diagram's centroid; 0 in a layer not under the water table.
  forza acqua;
  // The rest of the layer's thrust and moment: the thrust of the effective
  // pressure sigma_a - u, surcharge included.
  forza efficace;
  // The same layer computed again under no surcharge, as S(0) takes it: its
  // sa1 and sa2, and its thrust and moment (calcola_statica's).
  double sigma_a_tetto_senza_q = 0;
  double sigma_a_fondo_senza_q = 0;
  forza senza_sovraccarico;
};

struct parti_spinta {
  std::vector<parte_strato> strati;
  double altezza_muro = 0;  // the sum of the thicknesses
  // S(q), M(q) and the resultant's height: calcola_statica's total, moment
  // and altezza_risultante of the layers as given.
  forza totale;
  // S(0), M(0): calcola_statica of the same inputs computed again by calcola
  // under a surcharge of 0. Under a surcharge of 0 they are totale's own: the
  // stored results are then those without a surcharge, and computing them
  // again would bring the file's six decimals back as a surcharge's part.
  forza senza_sovraccarico;
  // The sum of the layers' water parts, and their moments; with the cracks
  // full, the water in them (fessure's total) too.
  forza acqua;
  forza sovraccarico;  // S(q) - S(0), M(q) - M(0)
  forza terreno;       // S(0) - the layers' water parts, and the same of the moments
  // terreno, sovraccarico and acqua add up to totale, thrust and moment alike.
  // With the cracks full, the water in the tension zones of the layers as
  // given, under their surcharge; no zones with the cracks dry. Its total is
  // in acqua and in totale, and in neither terreno nor sovraccarico: S(0) is
  // the thrust of the soil alone, which the water in the cracks does not
  // change, and the surcharge's part is what the surcharge adds to it.
  acqua_fessure fessure;
};

// The surcharge of s is the sigma_v at the top of layer 1; S(0) is computed
// with 3.14 for pi, and the cracks are dry.
parti_spinta calcola_parti(const stratigrafia& s);
// The same with S(0) computed with the pi of o, and the cracks as o takes
// them.
parti_spinta calcola_parti(const stratigrafia& s, const opzioni_di_calcolo& o);

#endif  // SPINTA_MODEL_PARTI_H_
