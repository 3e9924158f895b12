#include "console/conversioni.h"

#include <getopt.h>

#include "console/lavoro_caricato.h"
#include "console/uscita.h"
#include "console/verifica_insieme.h"
#include "files/disco.h"
#include "files/lavoro_del_file.h"
#include "model/ricalcolo.h"

namespace {

// Saves testo as the new file destinazione, or writes it to c.out.
int consegna_nuovo(contesto& c, std::string_view testo,
                   const std::optional<std::string>& destinazione, std::string_view comando) {
  if (!destinazione || *destinazione == "-") return emetti(c, testo);
  const errore_disco e = salva_file(*destinazione, testo, c.so, se_esiste::rifiuta);
  if (e.riuscito()) return esito_riuscito;
  if (e.passo == passo_disco::esiste) {
    errore(c.err, "il file " + nome_mostrato(*destinazione) + " esiste già: spinta " +
                      std::string(comando) + " non sovrascrive nessun file");
    return esito_fallito;
  }
  return errore_salvataggio(c, e, *destinazione);
}

}  // namespace

int comando_lavoro(contesto& c, int argc, char* argv[]) {
  static const option lunghe[] = {{"output", required_argument, nullptr, 'o'}, {}};
  const auto a = leggi_argomenti(c, argc, argv, lunghe, ":o:");
  if (!a) return esito_uso;
  if (a->di_lavoro)
    return errore_uso(c, "spinta lavoro vuole un file di strati: " + nome_mostrato(a->file[0]) +
                             " è già un file di lavoro");
  if (a->uscita && *a->uscita != "-" && !nome_di_file_di_lavoro(*a->uscita))
    return errore_uso(c, "-o " + nome_mostrato(*a->uscita) +
                             ": un file di lavoro ha un nome che finisce con .toml");
  const std::string& nome = a->file[0];
  insieme_letto insieme = leggi_insieme(c, nome);
  if (!insieme.letto) return esito_fallito;
  const stratigrafia s = stratigrafia_del_file(std::move(insieme.strati));
  if (!documento_ammesso(c, s, nome)) return esito_fallito;
  const std::string commento = "File di lavoro di " + nome_mostrato(nome) +
                               ", scritto da spinta lavoro: pi = \"3.14\", perché i suoi "
                               "documenti siano quelli del file di strati";
  return consegna_nuovo(c, testo_lavoro_di_strati(s.strati, s.sovraccarico, commento), a->uscita,
                        "lavoro");
}

int comando_strati(contesto& c, int argc, char* argv[]) {
  static const option lunghe[] = {{"output", required_argument, nullptr, 'o'},
                                  {"toml", required_argument, nullptr, opzione_toml},
                                  {}};
  const auto a = leggi_argomenti(c, argc, argv, lunghe, ":o:");
  if (!a) return esito_uso;
  if (!a->di_lavoro)
    return errore_uso(c, "spinta strati vuole un file di lavoro (FILE.toml, o --toml -): " +
                             nome_mostrato(a->file[0]) + " non finisce con .toml");
  if (a->uscita && nome_di_file_di_lavoro(*a->uscita))
    return errore_uso(c, "-o " + nome_mostrato(*a->uscita) +
                             ": un file di strati non ha il nome di un file di lavoro (.toml)");
  const std::string& nome = a->file[0];
  const auto l = leggi_file_di_lavoro(c, nome);
  if (!l) return esito_fallito;
  const std::string testo = testo_strati_del_lavoro(*l);
  if (!salvataggio_ammesso(c, l->strati.strati, testo, nome)) return esito_fallito;
  return consegna_nuovo(c, testo, a->uscita, "strati");
}
