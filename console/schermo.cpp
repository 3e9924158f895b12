#include "console/schermo.h"

#include <unistd.h>

#include "console/uscita.h"

void ScreenClear() {
  if (::isatty(STDOUT_FILENO)) scrivi(uscita_standard(), "\x1b[2J");
}
