#ifndef SPINTA_CONSOLE_SCHERMO_H_
#define SPINTA_CONSOLE_SCHERMO_H_

#include "console/uscita.h"

// Blanks the whole screen out and leaves the cursor where it is. On a
// terminal this writes ESC [ 2 J; when out's descriptor is not a terminal it
// writes nothing, so a redirected transcript holds only the program's own
// text.
void ScreenClear(uscita& out);

#endif  // SPINTA_CONSOLE_SCHERMO_H_
