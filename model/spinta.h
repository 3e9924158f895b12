#ifndef SPINTA_MODEL_SPINTA_H_
#define SPINTA_MODEL_SPINTA_H_

#include <ostream>

#include "model/terreno.h"

// Writes the thrust of each of layers 1 to numero_strati, then the total, to
// out. numero_strati is at most massimo_strati; 0 or less means no layers,
// and the report is the total 0 alone. A layer whose top pressure is negative has a tension crack: its
// "Z0: " line gives the depth below the layer's top where the pressure
// reaches zero, and only the pressure below it counts. Reads the stored
// results only; recomputes nothing.
void spinta_muro(std::ostream& out, const tabella_strati& strati, int numero_strati);

#endif  // SPINTA_MODEL_SPINTA_H_
