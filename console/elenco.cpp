#include "console/elenco.h"

#include <string>

#include "model/cifre.h"

namespace {

void aggiungi_riga(std::string& testo, const char* etichetta, float valore) {
  char cifre[massimo_cifre_fisse];
  testo.append(etichetta).append(cifre, in_cifre_fisse(valore, cifre)).append("\n");
}

}  // namespace

// Each value is printed as "%f" prints it (see in_cifre_fisse), and a layer's
// nine lines go to the output together: a full listing is thousands of
// numbers.
void stampa(uscita& out, terreno t) {
  std::string testo;
  aggiungi_riga(testo, " potenza         ", t.potenza);
  aggiungi_riga(testo, " gamma           ", t.gamma);
  aggiungi_riga(testo, " coesione        ", t.coesione);
  aggiungi_riga(testo, " attrito interno ", t.attrito);
  aggiungi_riga(testo, " ka              ", t.ka);
  aggiungi_riga(testo, " sv              ", t.sv);
  aggiungi_riga(testo, " sa1             ", t.sa1);
  aggiungi_riga(testo, " sa2             ", t.sa2);
  testo.append(" sotto falda     ").append(std::to_string(t.sotto_falda)).append("\n");
  scrivi(out, testo);
}

void elenca_strati(uscita& out, const tabella_strati& strati, int numero_strati) {
  for (int i = 1; i <= numero_strati; ++i) {
    scrivi(out, "\n   STRATO   " + std::to_string(i) + "\n");
    stampa(out, strati[i]);
  }
}
