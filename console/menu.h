#ifndef SPINTA_CONSOLE_MENU_H_
#define SPINTA_CONSOLE_MENU_H_

#include "console/ingresso.h"
#include "console/uscita.h"
#include "files/sistema.h"
#include "model/terreno.h"

// Clears the screen, then shows the menu on out and runs the chosen actions
// on the layer table strati, which starts with no layers (whatever it
// holds), until the user chooses the exit or the input ends. The file
// actions reach the files through so. Returns the exit status: 0, or 1 when
// the input ended because a read failed; that failure is then reported on
// standard error.
int esegui_menu(ingresso& in, uscita& out, sistema& so, tabella_strati& strati);

#endif  // SPINTA_CONSOLE_MENU_H_
