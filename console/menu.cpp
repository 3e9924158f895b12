#include "console/menu.h"

#include <string>

#include "console/dialogo_file.h"
#include "console/elenco.h"
#include "console/schermo.h"
#include "console/spinta_muro.h"
#include "console/tastiera.h"
#include "console/uscita.h"

namespace {

void mostra(std::string_view testo) { scrivi(uscita_standard(), testo); }

void stampa_menu() {
  mostra("\n");
  mostra("\n SEMPLICE PROGRAMMA PER IL CALCOLO DELLA SPINTA ATTIVA CON IL METODO DI RANKINE \n");
  mostra("                                                     Gravelondetti agosto 1999\n");
  mostra("\n");
  mostra("\nMain menu: \n");
  mostra("1 -  dati da tastiera \n");
  mostra("2 -  dati da file \n");
  mostra("3 -  mostra su video  \n");
  mostra("4 -  salva su file \n");
  mostra("5 -  spinta sul muro \n");
  mostra("6 -  exit \n");
}

void errore_scelta() { mostra(" ERRORE: SCEGLI UN'OPZIONE DA 1 A 6 \n"); }

// The whole report is written into one string, then shown.
void mostra_spinta(const tabella_strati& strati, int numero_strati) {
  std::string report;
  spinta_muro(report, strati, numero_strati);
  mostra(report);
}

// Runs one action; false when the input ended during it.
bool esegui_scelta(int scelta, ingresso& in, tabella_strati& strati, int& numero_strati) {
  switch (scelta) {
    case 1:
      return dati_da_tastiera(in, strati, numero_strati);
    case 2:
      return carica_da_file(in, strati, numero_strati);
    case 3:
      elenca_strati(uscita_standard(), strati, numero_strati);
      return true;
    case 4:
      return salva_su_file(in, strati, numero_strati);
    case 5:
      mostra_spinta(strati, numero_strati);
      return true;
    default:
      errore_scelta();
      return true;
  }
}

}  // namespace

int esegui_menu(ingresso& in, tabella_strati& strati) {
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
  if (in.errore == 0) return 0;
  segnala_errore("errore di lettura", in.errore);
  return 1;
}
