#ifndef SPINTA_MODEL_RICALCOLO_H_
#define SPINTA_MODEL_RICALCOLO_H_

#include <optional>
#include <span>
#include <vector>

#include "model/pressione.h"
#include "model/stratigrafia.h"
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

// How far the six decimals that a file keeps of a layer's thickness and unit
// weight can move their product, and so every sv below: half the sixth
// decimal of each times the other, 5e-7 x (gamma + potenza). A value typed
// with more digits is saved rounded, and its results were computed before.
double arrotondamento_file(const terreno& s);

// Half the last decimal that a file keeps of a value.
inline constexpr double mezza_cifra_file = 5e-7;

// How far a stored result of a layer may lie from the recomputed one, in
// the units of pressure: 1e-5 x max(10, sv at the layer's bottom), plus
// arrotondamento, what the six decimals of the file can move it (half the
// last decimal of layer 1's sv, which the surcharge is derived from, and
// arrotondamento_file of each layer down to this one). Relative to the
// layer's vertical stress, so that a pressure near 0 is judged on the scale
// of those around it; the floor of 1e-4 covers thin top layers typed with
// more than six decimals, and arrotondamento a stack of them, whose rounded
// thicknesses add up.
double tolleranza_risultato(float sv, double arrotondamento);

// The layer set that keyboard entry of the same thicknesses, unit weights,
// cohesions, friction angles and water-table flags under sovraccarico
// leaves: every ka, sv, sa1 and sa2 computed by calcola's rule.
stratigrafia ricalcolata(std::span<const terreno> strati, float sovraccarico);
// The same with ka taken with the pi asked for.
stratigrafia ricalcolata(std::span<const terreno> strati, float sovraccarico, pi_greco pi);

// The layers of s with their results as the pi computes them: s itself for
// 3.14, the value its stored results were computed with; for pi itself
// computed again from their data under the surcharge of s.
stratigrafia strati_con_il_pi(const stratigrafia& s, pi_greco pi);

// A loaded layer set as the documents take it: its layers as read, and the
// surcharge that every document shows and uses, sovraccarico_ricavato (0
// without layers).
stratigrafia stratigrafia_del_file(std::vector<terreno> strati);

#endif  // SPINTA_MODEL_RICALCOLO_H_
