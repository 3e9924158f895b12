#include <iostream>

#include "console/comandi.h"
#include "console/ingresso.h"
#include "console/menu.h"
#include "model/notazione.h"

int main(int argc, char* argv[]) {
  if (argc > 1) return esegui_comando(argc, argv);
  std::cout.imbue(con_notazione_spinta(std::cout.getloc()));
  ingresso tastiera;
  return esegui_menu(tastiera);
}
