#ifndef SPINTA_RELAZIONE_ETICHETTE_H_
#define SPINTA_RELAZIONE_ETICHETTE_H_

#include <string>

#include "relazione/diagramma.h"

// The box a label covers, from the estimated width of its text.

constexpr double ascesa = 12;  // a label's box above its baseline, accents included
constexpr double discesa = 3;  // and below it
constexpr double altezza_riga = ascesa + discesa;

riquadro ingombro_di(const etichetta& e);

// The label testo anchored at (x, y), its box worked out.
etichetta testo_a(std::string testo, double x, double y, ancoraggio a = ancoraggio::inizio,
                  bool grassetto = false);

double destra_di(const riquadro& r);

#endif  // SPINTA_RELAZIONE_ETICHETTE_H_
