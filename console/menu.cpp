#include "console/menu.h"

#include <cstdio>
#include <iostream>

#include "console/elenco.h"
#include "console/schermo.h"
#include "console/tastiera.h"
#include "console/dialogo_file.h"
#include "model/spinta.h"

namespace {

void stampa_menu() {
  std::printf("\n");
  std::printf(
      "\n SEMPLICE PROGRAMMA PER IL CALCOLO DELLA SPINTA ATTIVA CON IL METODO DI RANKINE \n");
  std::printf("                                                     Gravelondetti agosto 1999\n");
  std::printf("\n");
  std::printf("\nMain menu: \n");
  std::printf("1 -  dati da tastiera \n");
  std::printf("2 -  dati da file \n");
  std::printf("3 -  mostra su video  \n");
  std::printf("4 -  salva su file \n");
  std::printf("5 -  spinta sul muro \n");
  std::printf("6 -  exit \n");
}

void errore_scelta() { std::printf(" ERRORE: SCEGLI UN'OPZIONE DA 1 A 6 \n"); }

// Runs one action; false when the input ended during it.
bool esegui_scelta(int scelta, ingresso& in, tabella_strati& strati, int& numero_strati) {
  switch (scelta) {
    case 1:
      return dati_da_tastiera(in, strati, numero_strati);
    case 2:
      return carica_da_file(in, strati, numero_strati);
    case 3:
      elenca_strati(stdout, strati, numero_strati);
      return true;
    case 4:
      return salva_su_file(in, strati, numero_strati);
    case 5:
      spinta_muro(std::cout, strati, numero_strati);
      return true;
    default:
      errore_scelta();
      return true;
  }
}

}  // namespace

int esegui_menu(ingresso& in) {
  tabella_strati strati;
  int numero_strati = 0;
  ScreenClear();
  for (;;) {
    stampa_menu();
    const auto scelta = leggi_intero(in);
    if (scelta.fine_ingresso || scelta.valore == 6) break;
    if (!scelta.valore) {  // not a number: the rest of its line goes too
      scarta_riga(in);
      errore_scelta();
    } else if (!esegui_scelta(*scelta.valore, in, strati, numero_strati)) {
      break;
    }
  }
  std::fflush(stdout);
  return 0;
}
