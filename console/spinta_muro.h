#ifndef SPINTA_CONSOLE_SPINTA_MURO_H_
#define SPINTA_CONSOLE_SPINTA_MURO_H_

#include <string>

#include "model/terreno.h"

// The thrust report of choice 5. Appends to testo the thrust of each of
// layers 1 to numero_strati, then the total, each number in the notation of
// in_notazione_generale and each layer number as a plain integer.
// numero_strati is at most massimo_strati; 0 or less means no layers, and the
// report is the total 0 alone. A cracked layer's line is preceded by a
// "Z0: " line with its z0. Reads the stored results only; recomputes nothing.
void spinta_muro(std::string& testo, const tabella_strati& strati, int numero_strati);

#endif  // SPINTA_CONSOLE_SPINTA_MURO_H_
