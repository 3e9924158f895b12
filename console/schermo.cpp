#include "console/schermo.h"

#include <unistd.h>

#include <cstdio>

void ScreenClear() {
  if (!::isatty(STDOUT_FILENO)) return;
  std::fflush(stdout);
  std::fputs("\x1b[2J", stdout);
  std::fflush(stdout);
}
