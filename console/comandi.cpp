#include "console/comandi.h"

#include <getopt.h>

#include <string>
#include <string_view>

#include "console/comandi_comuni.h"
#include "console/identificazione.h"
#include "console/ricalcola.h"
#include "console/verifica_insieme.h"
#include "relazione/diagramma.h"
#include "relazione/relazione.h"

namespace {

constexpr const char* testo_aiuto =
    "uso: spinta                                    il programma interattivo, con il menu\n"
    "     spinta relazione FILE.dat                 la relazione di calcolo\n"
    "     spinta relazione --csv FILE.dat           la tabella della relazione in CSV\n"
    "     spinta diagramma FILE.dat [--titolo TESTO] [-o OUT.svg]\n"
    "                                               il diagramma delle pressioni in SVG\n"
    "     spinta ricalcola FILE.dat [--sovraccarico Q] [-o OUT.dat]\n"
    "                                               ricalcola i risultati dai dati degli strati\n"
    "     spinta --help | -h                        questo aiuto\n"
    "     spinta --version                          la versione\n"
    "FILE.dat è un file di strati salvato con la scelta 4; - legge lo standard input.\n"
    "Stato di uscita: 0 riuscito, 1 errore di file o di scrittura, 2 uso errato.\n";

int relazione(int argc, char* argv[]) {
  static const option lunghe[] = {{"csv", no_argument, nullptr, opzione_csv}, {}};
  const auto a = leggi_argomenti(argc, argv, lunghe, ":");
  if (!a) return esito_uso;
  const auto insieme = leggi_insieme(a->file[0]);
  if (!insieme.letto || !documento_ammesso(insieme.strati, a->file[0])) return esito_fallito;
  if (a->csv) return emetti(tabella_csv(insieme.strati));
  return emetti(testo_relazione(insieme.strati, nome_mostrato(a->file[0])));
}

int diagramma(int argc, char* argv[]) {
  static const option lunghe[] = {{"output", required_argument, nullptr, 'o'},
                                  {"titolo", required_argument, nullptr, opzione_titolo},
                                  {}};
  const auto a = leggi_argomenti(argc, argv, lunghe, ":o:");
  if (!a) return esito_uso;
  const auto insieme = leggi_insieme(a->file[0]);
  if (!insieme.letto || !documento_ammesso(insieme.strati, a->file[0])) return esito_fallito;
  const esito_diagramma d =
      diagramma_svg(insieme.strati, identifica(a->titolo, nome_mostrato(a->file[0])));
  if (!d.errore.empty()) {
    errore("impossibile disegnare il diagramma di " + nome_mostrato(a->file[0]) + ": " + d.errore);
    return esito_fallito;
  }
  return consegna(d.svg, a->uscita);
}

}  // namespace

int esegui_comando(int argc, char* argv[]) {
  const std::string_view comando = argv[1];
  if (comando == "--help" || comando == "-h") return emetti(testo_aiuto);
  if (comando == "--version") return emetti("spinta " SPINTA_VERSIONE "\n");
  if (comando == "relazione") return relazione(argc - 1, argv + 1);
  if (comando == "diagramma") return diagramma(argc - 1, argv + 1);
  if (comando == "ricalcola") return comando_ricalcola(argc - 1, argv + 1);
  if (comando.starts_with("-")) return errore_uso("opzione sconosciuta: " + std::string(comando));
  return errore_uso("comando sconosciuto: " + std::string(comando));
}
