#ifndef SPINTA_MODEL_SPINTA_H_
#define SPINTA_MODEL_SPINTA_H_

#include <span>

#include "model/terreno.h"

// One layer's share of the thrust on the wall, from its stored results.
struct contributo {
  bool fessura = false;  // sa1 < 0: tension at the top, a crack down to z0
  double z0 = 0;         // depth of the crack below the layer's top; 0 without one
  double spinta = 0;     // thrust of the pressure that pushes on the wall
};

// Without a crack (sa1 >= 0, a NaN sa1 included) the thrust is the pressure
// trapezoid (sa1 + sa2) potenza / 2. With one, only the pressure below the
// crack counts: z0 = potenza (-sa1) / (sa2 - sa1), where the pressure reaches
// zero, and the thrust is sa2 (potenza - z0) / 2; when sa2 <= 0 the whole
// layer is in tension, z0 = potenza and the thrust is 0. In double from the
// stored floats.
contributo contributo_strato(const terreno& s);

// The total thrust on the wall: the layers' thrusts summed in double from the
// top down, starting from 0 (0 without layers). strati: the layers from the
// top down, without the surcharge slot. Reads the stored results only.
double spinta_totale(std::span<const terreno> strati);

// The same rule for a layer potenza thick whose pressure goes linearly from
// sa1 at its top to sa2 at its bottom, given in double: for pressures that
// are computed and never stored, such as the seismic ones.
contributo contributo_pressioni(double potenza, double sa1, double sa2);

#endif  // SPINTA_MODEL_SPINTA_H_
