#ifndef SPINTA_MODEL_RICALCOLO_H_
#define SPINTA_MODEL_RICALCOLO_H_

#include <optional>
#include <span>

#include "model/terreno.h"

// Computing a loaded layer set again from its own inputs. strati: the layers
// from the top down, layer 1 first, without the surcharge slot; at most
// massimo_strati.

// The surcharge that the stored results of layer 1 imply: its sv less its
// unit weight times its thickness, in double, rounded to float once as
// keyboard entry stores a surcharge.
float sovraccarico_implicito(const terreno& primo);

// The surcharge that every document shows and uses: sovraccarico_implicito
// of layer 1, except that a value within tolleranza_sovraccarico of 0 counts
// as 0. The float arithmetic of sv and the six decimals of a file leave a
// typed 0 a few units of the last place either side of 0 (6.23 m of unit
// weight 16.8 under 0 comes back as -1.7e-6), and a document must not show
// -0.00 or take a tension for it. A result still below 0 is a surcharge the
// stored results cannot have come from. Empty without layers.
std::optional<float> sovraccarico_ricavato(std::span<const terreno> strati);

// How far from 0 a surcharge derived from layer 1 counts as 0:
// 1e-5 x max(10, sv of layer 1). The floor of 1e-4 covers a thin top layer
// whose thickness was typed with more than six decimals.
double tolleranza_sovraccarico(const terreno& primo);

// The table that keyboard entry of the same thicknesses, unit weights,
// cohesions, friction angles and water-table flags under sovraccarico
// leaves: every ka, sv, sa1 and sa2 computed by calcola.
tabella_strati ricalcolata(std::span<const terreno> strati, float sovraccarico);

#endif  // SPINTA_MODEL_RICALCOLO_H_
