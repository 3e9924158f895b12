#ifndef SPINTA_CONSOLE_IDENTIFICAZIONE_H_
#define SPINTA_CONSOLE_IDENTIFICAZIONE_H_

#include <string>

#include "relazione/intestazione.h"

// The identification of a document made now: this program's name and
// version, the date of the run (SOURCE_DATE_EPOCH when it holds a
// non-negative integer, otherwise today, in UTC), titolo and file as given.
// The caller makes titolo and file safe to show.
identificazione identifica(std::string titolo, std::string file);

#endif  // SPINTA_CONSOLE_IDENTIFICAZIONE_H_
