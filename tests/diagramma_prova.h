#ifndef SPINTA_TESTS_DIAGRAMMA_PROVA_H_
#define SPINTA_TESTS_DIAGRAMMA_PROVA_H_

#include <utility>
#include <vector>

#include "model/lavoro.h"
#include "model/ricalcolo.h"
#include "relazione/diagramma.h"

// The diagram of layers as a loaded file holds them, with the surcharge
// derived from layer 1, for the tests.

inline impaginazione impaginato(std::vector<terreno> strati, const identificazione& chi) {
  const stratigrafia s = stratigrafia_del_file(std::move(strati));
  return impagina_diagramma(s, figure_del_diagramma(s), chi);
}

inline esito_diagramma esito_svg(std::vector<terreno> strati, const identificazione& chi) {
  return diagramma_svg(lavoro_di(chi, stratigrafia_del_file(std::move(strati))));
}

#endif  // SPINTA_TESTS_DIAGRAMMA_PROVA_H_
