#ifndef SPINTA_CONSOLE_SCHERMO_H_
#define SPINTA_CONSOLE_SCHERMO_H_

// Blanks the whole screen and leaves the cursor where it is. On a terminal
// this writes ESC [ 2 J; when standard output is not a terminal it writes
// nothing, so a redirected transcript holds only the program's own text.
void ScreenClear();

#endif  // SPINTA_CONSOLE_SCHERMO_H_
