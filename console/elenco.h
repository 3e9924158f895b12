#ifndef SPINTA_CONSOLE_ELENCO_H_
#define SPINTA_CONSOLE_ELENCO_H_

#include <cstddef>

#include "console/uscita.h"
#include "numeri/cifre.h"
#include "model/terreno.h"

// The most that stampa writes: eight values after their 17-character labels
// and the water-table flag, each on its line.
inline constexpr std::size_t massimo_stampa = 8 * (17 + massimo_cifre_fisse + 1) + 17 + 11 + 1;

// Writes the nine value lines of one layer at testo, as "%f" and "%d" print
// them after their labels; returns the end of what it wrote.
char* stampa(char* testo, terreno t);

// Writes layers 1 to numero_strati, each under its numbered heading and with
// its nine values one per line. numero_strati is at most massimo_strati; 0
// or less means no layers, and nothing is written.
void elenca_strati(uscita& out, const tabella_strati& strati, int numero_strati);

#endif  // SPINTA_CONSOLE_ELENCO_H_
