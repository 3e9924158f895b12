#ifndef SPINTA_RELAZIONE_ETICHETTE_H_
#define SPINTA_RELAZIONE_ETICHETTE_H_

#include <string>
#include <string_view>

#include "relazione/diagramma.h"

// The width a label's text is estimated to take (larghezza_stimata) and
// the box it covers.

constexpr double ascesa = 12;  // a label's box above its baseline, accents included
constexpr double discesa = 3;  // and below it
constexpr double altezza_riga = ascesa + discesa;

// The widths of testo's characters, in ems.
double ems_di(std::string_view testo);

riquadro ingombro_di(const etichetta& e);

// The label testo anchored at (x, y), its box worked out.
etichetta testo_a(std::string testo, double x, double y, ancoraggio a = ancoraggio::inizio,
                  bool grassetto = false);

double destra_di(const riquadro& r);

#endif  // SPINTA_RELAZIONE_ETICHETTE_H_
