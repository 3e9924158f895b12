#ifndef SPINTA_CONSOLE_ELENCO_H_
#define SPINTA_CONSOLE_ELENCO_H_

#include "console/uscita.h"
#include "model/terreno.h"

// Writes layers 1 to numero_strati, each under its numbered heading and with
// its nine values one per line, as "%f" and "%d" print them after their
// labels. numero_strati is at most massimo_strati; 0 or less means no
// layers, and nothing is written.
void elenca_strati(uscita& out, const tabella_strati& strati, int numero_strati);

#endif  // SPINTA_CONSOLE_ELENCO_H_
