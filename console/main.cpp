#include <iostream>

#include "console/ingresso.h"
#include "console/menu.h"
#include "model/notazione.h"

int main() {
  std::cout.imbue(con_notazione_spinta(std::cout.getloc()));
  ingresso tastiera;
  return esegui_menu(tastiera);
}
