#ifndef SPINTA_CONSOLE_MENU_H_
#define SPINTA_CONSOLE_MENU_H_

#include "console/ingresso.h"
#include "model/terreno.h"

// Clears the screen, then shows the menu and runs the chosen actions on the
// layer table strati, which starts with no layers (whatever it holds), until
// the user chooses 6 or the input ends. Returns the exit
// status: 0, or 1 when the input ended because a read failed; that failure
// is then reported on standard error.
int esegui_menu(ingresso& in, tabella_strati& strati);

#endif  // SPINTA_CONSOLE_MENU_H_
