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

// The first layer (from 1) whose water-table flag is neither 0 nor 1, which
// keyboard entry could never have given; empty when there is none.
std::optional<int> strato_con_falda_non_valida(std::span<const terreno> strati);

// The table that keyboard entry of the same thicknesses, unit weights,
// cohesions, friction angles and water-table flags under sovraccarico
// leaves: every ka, sv, sa1 and sa2 computed by calcola.
tabella_strati ricalcolata(std::span<const terreno> strati, float sovraccarico);

#endif  // SPINTA_MODEL_RICALCOLO_H_
