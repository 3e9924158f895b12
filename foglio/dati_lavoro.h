#ifndef SPINTA_FOGLIO_DATI_LAVORO_H_
#define SPINTA_FOGLIO_DATI_LAVORO_H_

#include "foglio/compositore.h"
#include "model/lavoro.h"

// What the sheet "Dati" of a job shows of its declarations (l.dichiarato),
// in the words of the report's "Dati" (relazione/dati_lavoro.h).

// From row riga, in place of a layer file's surcharge: a row each for the
// surcharge, psi2 and the water table, the label in column A, the value as
// a number in column B where there is one, the report's text in column C.
// The row after the last.
int voci_dichiarate_nel_foglio(compositore& c, int riga, const lavoro& l);

// From row riga: the table of each record's name and declared unit weights,
// "-" where none is, with its legend; then where each choice came from.
// The row after the last.
int dichiarato_nel_foglio(compositore& c, int riga, const lavoro& l);

#endif  // SPINTA_FOGLIO_DATI_LAVORO_H_
