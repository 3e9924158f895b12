#ifndef SPINTA_FOGLIO_SISMA_H_
#define SPINTA_FOGLIO_SISMA_H_

#include <string>

#include "foglio/contenuto.h"

// The sheet "Sisma" of figure, the layers' seismic figures under dati,
// computed from the characteristic layers under sovraccarico, as
// componi_cartella describes it; altezza_muro: the height of the retained
// soil, and the cell that holds it ("Strati!$A$2").
// o: the options figure was computed with.
foglio foglio_sisma(const dati_sismici& dati, const figure_sismiche& figure, float sovraccarico,
                    double altezza_muro, const std::string& cella_altezza_muro,
                    const opzioni_di_calcolo& o = {});

#endif  // SPINTA_FOGLIO_SISMA_H_
