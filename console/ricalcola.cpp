#include "console/ricalcola.h"

#include <unistd.h>

#include <cstring>
#include <optional>
#include <span>
#include <string>

#include "console/bersaglio.h"
#include "console/comandi_comuni.h"
#include "console/uscita.h"
#include "console/verifica_insieme.h"
#include "files/formato.h"
#include "model/ricalcolo.h"
#include "model/spinta.h"
#include "numeri/cifre.h"
#include "numeri/generale.h"
#include "numeri/opzione.h"
#include "numeri/parole.h"
#include "numeri/piu_breve.h"

namespace {

// The line for layer numero when any of its results reads differently in
// the file; empty when none does.
std::string riga_cambiata(int numero, const terreno& prima, const terreno& dopo) {
  const struct {
    const char* nome;
    float prima, dopo;
  } campi[] = {{"ka", prima.ka, dopo.ka},
               {"sv", prima.sv, dopo.sv},
               {"sa1", prima.sa1, dopo.sa1},
               {"sa2", prima.sa2, dopo.sa2}};
  bool cambiato = false;
  std::string riga = "strato " + std::to_string(numero) + ":";
  const char* separatore = " ";
  for (const auto& c : campi) {
    const std::string vecchio = sei_decimali(c.prima), nuovo = sei_decimali(c.dopo);
    cambiato = cambiato || vecchio != nuovo;
    riga += separatore + std::string(c.nome) + " " + vecchio + " -> " + nuovo;
    separatore = ", ";
  }
  return cambiato ? riga + "\n" : "";
}

// What ricalcola tells the user: the surcharge when it was derived, each
// layer whose results change, the total thrust before and after, and when
// a change is not saved (senza_file), that nothing was written.
std::string resoconto(std::span<const terreno> prima, std::span<const terreno> dopo,
                      std::optional<float> derivato, bool senza_file) {
  std::string testo;
  if (derivato)  // every digit: a derived value may be off by float rounding
    testo +=
        "sovraccarico derivato dallo strato 1 (sv - gamma x potenza): " + piu_breve(*derivato) +
        "\n";
  std::string cambiati;
  for (std::size_t i = 0; i < prima.size(); ++i)
    cambiati += riga_cambiata(static_cast<int>(i + 1), prima[i], dopo[i]);
  testo += cambiati.empty() ? "nessun risultato cambiato\n" : cambiati;
  testo += "spinta totale: prima " + notazione_generale(spinta_totale(prima)) + ", dopo " +
           notazione_generale(spinta_totale(dopo)) + "\n";
  if (senza_file && !cambiati.empty())
    testo += "nessun file scritto: usa -o FILE.dat per salvare\n";
  return testo;
}

// The report goes out first, and the file is saved only once it has gone
// out whole: a user or a script that sees a failure must be able to count on
// nothing having changed. With "-o -" the layer file takes standard output
// and the report goes to standard error.
int consegna_ricalcolo(contesto& c, const std::string& resoconto_testo, const std::string& file,
                       const std::string& destinazione) {
  if (destinazione == "-") {
    scrivi(c.err, resoconto_testo);
    if (!svuota(c.err)) {  // no report, no file
      c.err.errore = 0;
      return esito_fallito;
    }
    return emetti(c, file);
  }
  scrivi(c.out, resoconto_testo);
  if (!svuota(c.out)) {
    errore(c.err, "errore di scrittura: " + std::string(std::strerror(c.out.errore)) + ": " +
                      nome_mostrato(destinazione) + " non è stato salvato");
    c.out.errore = 0;  // reported here, with what it cost: not again at the end
    return esito_fallito;
  }
  return consegna(c, file, destinazione);
}

}  // namespace

int comando_ricalcola(contesto& c, int argc, char* argv[]) {
  static const option lunghe[] = {
      {"sovraccarico", required_argument, nullptr, opzione_sovraccarico},
      {"output", required_argument, nullptr, 'o'},
      {}};
  const auto a = leggi_argomenti(c, argc, argv, lunghe, ":o:");
  if (!a) return esito_uso;
  std::optional<float> sovraccarico;
  if (a->sovraccarico) {
    const auto letto = numero_opzione(c, "--sovraccarico", *a->sovraccarico, 0.0);
    if (!letto) return esito_uso;
    // the layer file holds it as a float: the decimal read straight to it
    sovraccarico = *float_di_opzione(*a->sovraccarico) + 0.0f;
  }
  const std::string& nome = a->file[0];
  const auto insieme = leggi_insieme(c, nome);
  if (!insieme.letto || !ricalcolo_ammesso(c, insieme.strati, nome, sovraccarico))
    return esito_fallito;
  if (!uscita_ammessa(c, nome, a->uscita, genere_uscita::file_di_strati)) return esito_fallito;
  std::optional<float> derivato;
  if (!sovraccarico && !insieme.strati.empty())
    derivato = sovraccarico = sovraccarico_implicito(insieme.strati[0]);
  const stratigrafia nuova = ricalcolata(insieme.strati, sovraccarico.value_or(0.0f));
  // Checked with or without -o: the report without it shows what a save
  // would write.
  const std::string file = testo_file_strati(nuova.strati);
  if (!salvataggio_ammesso(c, insieme.strati, file, nome)) return esito_fallito;
  const std::string testo = resoconto(insieme.strati, nuova.strati, derivato, !a->uscita);
  if (!a->uscita) return emetti(c, testo);
  return consegna_ricalcolo(c, testo, file, *a->uscita);
}
