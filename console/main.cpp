#include "console/avvio.h"
#include "console/ingresso.h"
#include "console/menu.h"

int main() {
  if (!apri_descrittori_chiusi()) return 1;
  ignora_limite_file();
  ingresso tastiera;
  return concludi(esegui_menu(tastiera));
}
