#ifndef SPINTA_FOGLIO_SISMA_H_
#define SPINTA_FOGLIO_SISMA_H_

#include <optional>
#include <string>

#include "foglio/contenuto.h"
#include "foglio/rankine.h"

// The sheet "Sisma" of figure, the layers' seismic figures under dati,
// computed from the characteristic layers under sovraccarico, as
// componi_cartella describes it; altezza_muro: the height of the retained
// soil; strati: where "Strati" keeps the inputs its formulas read; parti:
// the thrust taken apart of the combination's layers, which it has unless
// an undrained layer refused it; o: the options figure was computed with.
foglio foglio_sisma(const dati_sismici& dati, const figure_sismiche& figure, float sovraccarico,
                    double altezza_muro, const dove_strati& strati,
                    const std::optional<parti_spinta>& parti, const opzioni_di_calcolo& o = {});

#endif  // SPINTA_FOGLIO_SISMA_H_
