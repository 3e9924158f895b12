#ifndef SPINTA_RELAZIONE_RELAZIONE_H_
#define SPINTA_RELAZIONE_RELAZIONE_H_

#include <span>
#include <string>
#include <string_view>

#include "model/terreno.h"

// strati: the layers from the top down, layer 1 first, without the surcharge
// slot, with their stored results; nothing is recomputed.

// The calculation report, in Italian, as UTF-8 text with "\n" line ends: a
// title, nome_file as given (the caller makes it safe to show: see
// mostrabile), the number of layers, the wall height, the
// surcharge derived from layer 1, the units, a table with a row per layer
// (depths of top and bottom, gamma, c, phi, water table, ka, sa1, sa2, the
// crack depth z0, the thrust, the height above the base at which it acts and
// its moment about the base), then the total thrust, the height of the
// resultant above the base (in words when undefined) and the overturning
// moment. Columns are aligned by characters.
std::string testo_relazione(std::span<const terreno> strati, std::string_view nome_file);

// The report's table as CSV (RFC 4180, CR LF line ends): a header line of
// plain ASCII names, a line per layer, then a line "totale" with the total
// thrust, the resultant's height and the moment in the columns of the
// layers' thrust, height and moment. Numbers in the shortest form that reads
// back as the same double; an empty field where the report has none.
std::string tabella_csv(std::span<const terreno> strati);

#endif  // SPINTA_RELAZIONE_RELAZIONE_H_
