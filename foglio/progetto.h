#ifndef SPINTA_FOGLIO_PROGETTO_H_
#define SPINTA_FOGLIO_PROGETTO_H_

#include <span>

#include "foglio/contenuto.h"
#include "model/terreno.h"

// The sheet "NTC 2018" of the layers strati (layer 1 first, checked as
// documents are) under sovraccarico, as componi_cartella describes it.
foglio foglio_ntc(std::span<const terreno> strati, float sovraccarico);

#endif  // SPINTA_FOGLIO_PROGETTO_H_
