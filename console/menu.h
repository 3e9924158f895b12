#ifndef SPINTA_CONSOLE_MENU_H_
#define SPINTA_CONSOLE_MENU_H_

#include "console/ingresso.h"

// Clears the screen, then shows the menu and runs the chosen actions on one
// layer table until the user chooses 6 or the input ends. Returns the exit
// status: 0, or 1 when the input ended because a read failed; that failure
// is then reported on standard error.
int esegui_menu(ingresso& in);

#endif  // SPINTA_CONSOLE_MENU_H_
