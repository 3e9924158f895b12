#include "console/schermo.h"

#include <unistd.h>

void ScreenClear(uscita& out) {
  if (::isatty(out.fd)) scrivi(out, "\x1b[2J");
}
