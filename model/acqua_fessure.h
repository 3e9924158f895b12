#ifndef SPINTA_MODEL_ACQUA_FESSURE_H_
#define SPINTA_MODEL_ACQUA_FESSURE_H_

#include <span>
#include <vector>

#include "model/forza.h"
#include "model/statica.h"
#include "model/stratigrafia.h"
#include "model/terreno.h"

// Water in the tension cracks. Where the active pressure is below 0 the soil
// does not touch the wall (the crack rule of contributo_pressioni), and rain
// may fill the gap, through permeable layers above too. Each tension zone,
// a depth range where the pressure is below 0, whether it opens at the
// ground surface or under a layer that pushes, is taken full of water: a
// pressure gamma_acqua (z - z_t) from the zone's top z_t down to its bottom,
// which adds a triangle of thrust to the water's part. Depths are measured
// down from the ground surface, heights up from the base of the wall, as in
// calcola_statica; everything in double.

struct zona_fessura {
  double tetto = 0;       // z_t, depth of the zone's top
  double profondita = 0;  // d, how deep the zone is: its bottom lies at z_t + d
  // 1/2 gamma_acqua d^2, at d / 3 above the zone's bottom, and its moment
  // about the base.
  forza acqua;
};

struct acqua_fessure {
  std::vector<zona_fessura> zone;  // from the top down; none without a tension zone
  // The sum of the zones' thrusts and moments, to be added to the water's
  // part of the thrust; its height is momento / spinta.
  forza totale;
};

// strati: each layer's depths and pushing part, from the top down, as
// calcola_statica gives them (for the seismic pressures, the same depths
// with contributo_pressioni of the seismic diagram). A zone is made of the
// cracked tops of consecutive layers: it starts at the top of a layer whose
// part has a crack, when the layer above does not end in tension, and runs
// through every layer wholly in tension (z0 equal to its thickness) to the
// bottom of the crack of the last one. altezza_muro: the height of the wall,
// the sum of the thicknesses.
acqua_fessure acqua_nelle_fessure(std::span<const statica_strato> strati, double altezza_muro);

// The same for the layers of s with their results computed, as
// calcola_statica takes them.
acqua_fessure acqua_nelle_fessure(const stratigrafia& s);

#endif  // SPINTA_MODEL_ACQUA_FESSURE_H_
