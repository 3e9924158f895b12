#ifndef SPINTA_FOGLIO_PROGETTO_H_
#define SPINTA_FOGLIO_PROGETTO_H_

#include "foglio/contenuto.h"
#include "model/progetto.h"
#include "model/stratigrafia.h"

// The sheet "NTC 2018" of s (checked as documents are) and its design
// values, as componi_cartella describes it.
foglio foglio_ntc(const stratigrafia& s, const spinta_di_progetto& progetto,
                  const opzioni_di_calcolo& o = {});

#endif  // SPINTA_FOGLIO_PROGETTO_H_
