#ifndef SPINTA_MODEL_SPINTA_H_
#define SPINTA_MODEL_SPINTA_H_

#include <string>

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

// The same rule for a layer potenza thick whose pressure goes linearly from
// sa1 at its top to sa2 at its bottom, given in double: for pressures that
// are computed and never stored, such as the seismic ones.
contributo contributo_pressioni(double potenza, double sa1, double sa2);

// Appends to testo the thrust of each of layers 1 to numero_strati, then the
// total, each number in the notation of in_notazione_generale and each layer
// number as a plain integer. numero_strati is at most massimo_strati; 0 or
// less means no layers, and the report is the total 0 alone. A cracked
// layer's line is preceded by a "Z0: " line with its z0. Reads the stored
// results only; recomputes nothing.
void spinta_muro(std::string& testo, const tabella_strati& strati, int numero_strati);

#endif  // SPINTA_MODEL_SPINTA_H_
