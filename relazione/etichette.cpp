// Sets the boxes of the pictures' labels.

#include "relazione/etichette.h"

#include <utility>

riquadro ingombro_di(const etichetta& e) {
  const double l = larghezza_stimata(e.testo, e.grassetto);
  double x = e.x - 1;
  if (e.allineamento == ancoraggio::centro) x = e.x - l / 2;
  if (e.allineamento == ancoraggio::fine) x = e.x - l + 1;
  return {x, e.y - ascesa, l, altezza_riga};
}

etichetta testo_a(std::string testo, double x, double y, ancoraggio a, bool grassetto) {
  etichetta e{std::move(testo), x, y, a, grassetto, {}};
  e.ingombro = ingombro_di(e);
  return e;
}

double destra_di(const riquadro& r) { return r.x + r.larghezza; }
