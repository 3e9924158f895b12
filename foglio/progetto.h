#ifndef SPINTA_FOGLIO_PROGETTO_H_
#define SPINTA_FOGLIO_PROGETTO_H_

#include "foglio/contenuto.h"
#include "foglio/rankine.h"
#include "model/progetto.h"
#include "model/stratigrafia.h"

// The sheet "NTC 2018" of s (checked as documents are) and its design
// values, as componi_cartella describes it; its design layers are formulas
// over the inputs of "Strati", which strati locates. o: the options progetto
// was computed with.
foglio foglio_ntc(const stratigrafia& s, const spinta_di_progetto& progetto,
                  const dove_strati& strati, const opzioni_di_calcolo& o = {});

#endif  // SPINTA_FOGLIO_PROGETTO_H_
