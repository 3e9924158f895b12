#include "console/comandi.h"

#include <getopt.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/uscita.h"
#include "files/disco.h"
#include "files/formato.h"
#include "model/cifre.h"
#include "model/generale.h"
#include "model/parole.h"
#include "model/ricalcolo.h"
#include "model/spinta.h"
#include "relazione/diagramma.h"
#include "relazione/relazione.h"

namespace {

constexpr int esito_riuscito = 0;
constexpr int esito_fallito = 1;  // a file or output failure
constexpr int esito_uso = 2;      // a usage error

constexpr const char* testo_aiuto =
    "uso: spinta                                    il programma interattivo, con il menu\n"
    "     spinta relazione FILE.dat                 la relazione di calcolo\n"
    "     spinta relazione --csv FILE.dat           la tabella della relazione in CSV\n"
    "     spinta diagramma FILE.dat [-o OUT.svg]    il diagramma delle pressioni in SVG\n"
    "     spinta ricalcola FILE.dat [--sovraccarico Q] [-o OUT.dat]\n"
    "                                               ricalcola i risultati dai dati degli strati\n"
    "     spinta --help | -h                        questo aiuto\n"
    "     spinta --version                          la versione\n"
    "FILE.dat è un file di strati salvato con la scelta 4; - legge lo standard input.\n"
    "Stato di uscita: 0 riuscito, 1 errore di file o di scrittura, 2 uso errato.\n";

// One line on standard error, in one write.
void errore(const std::string& messaggio) {
  const std::string riga = "spinta: " + messaggio + "\n";
  [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, riga.data(), riga.size());
}

int errore_uso(const std::string& messaggio) {
  errore(messaggio + " (spinta --help per l'uso)");
  return esito_uso;
}

// Standard output is written out and checked when the program ends.
int emetti(std::string_view testo) {
  scrivi(uscita_standard(), testo);
  return esito_riuscito;
}

// Writes testo to standard output, or saves it as the file destinazione,
// all or nothing, as choice 4 saves.
int consegna(std::string_view testo, const std::optional<std::string>& destinazione) {
  if (!destinazione) return emetti(testo);
  const errore_disco e = salva_file(*destinazione, testo);
  if (e.riuscito()) return esito_riuscito;
  errore("impossibile salvare il file " + *destinazione + ": " + descrizione(e));
  return esito_fallito;
}

std::string motivo_in_parole(const errore_formato& e) {
  const std::string riga = "riga " + std::to_string(e.riga) + ", ";
  switch (e.motivo) {
    case motivo_formato::troncato:
      return riga + "il file finisce prima della riga END";
    case motivo_formato::non_numerico:
      return riga + "valore non numerico";
    case motivo_formato::troppi_strati:
      return riga + "più di " + std::to_string(massimo_strati) + " strati";
    case motivo_formato::nessuno:
      break;
  }
  return riga;
}

struct insieme_letto {
  std::vector<terreno> strati;
  bool letto = false;
};

// How a layer file is named to the user: "-" is standard input.
std::string nome_mostrato(const std::string& nome) { return nome == "-" ? "standard input" : nome; }

file_letto leggi_sorgente(const std::string& nome) {
  if (nome == "-") return leggi_descrittore(STDIN_FILENO);
  return leggi_file(nome);
}

// The layers of the layer file nome ("-": standard input), read and checked
// as choice 2 reads them; a failure is reported.
insieme_letto leggi_insieme(const std::string& nome) {
  const file_letto file = leggi_sorgente(nome);
  const std::string mostrato = nome == "-" ? "standard input" : "il file " + nome;
  if (!file.errore.riuscito()) {
    const char* verbo = file.errore.passo == passo_disco::lettura ? "leggere" : "aprire";
    errore(std::string("impossibile ") + verbo + " " + mostrato + ": " + descrizione(file.errore));
    return {};
  }
  strati_letti letti = leggi_file_strati(file.testo);
  if (!letti.errore.riuscito()) {
    errore(mostrato + " non è un file di strati valido: " + motivo_in_parole(letti.errore));
    return {};
  }
  return {std::move(letti.strati), true};
}

// What the command line gave a command.
struct argomenti {
  bool csv = false;
  std::optional<std::string> uscita;        // -o
  std::optional<std::string> sovraccarico;  // --sovraccarico
  std::vector<std::string> file;
};

enum : int { opzione_csv = 1000, opzione_sovraccarico };

// Parses the options after the command's name (argv[0]); a usage error is
// reported and gives an empty result.
std::optional<argomenti> leggi_argomenti(int argc, char* argv[], const option* lunghe,
                                         const char* brevi) {
  argomenti a;
  optind = 0;  // a new scan, in case an earlier command parsed arguments
  opterr = 0;
  for (int c; (c = ::getopt_long(argc, argv, brevi, lunghe, nullptr)) != -1;) {
    switch (c) {
      case opzione_csv:
        a.csv = true;
        break;
      case opzione_sovraccarico:
        a.sovraccarico = optarg;
        break;
      case 'o':
        a.uscita = optarg;
        break;
      default: {
        const std::string_view scritta = argv[optind - 1];
        const std::string opzione = scritta.starts_with("--")
                                        ? std::string(scritta.substr(0, scritta.find('=')))
                                        : std::string("-") + static_cast<char>(optopt);
        errore_uso((c == ':' ? "manca il valore di " : "opzione sconosciuta: ") + opzione);
        return std::nullopt;
      }
    }
  }
  a.file.assign(argv + optind, argv + argc);
  if (a.file.size() == 1) return a;
  errore_uso(a.file.empty() ? "manca il file di strati" : "un solo file di strati, prego");
  return std::nullopt;
}

int relazione(int argc, char* argv[]) {
  static const option lunghe[] = {{"csv", no_argument, nullptr, opzione_csv}, {}};
  const auto a = leggi_argomenti(argc, argv, lunghe, ":");
  if (!a) return esito_uso;
  const auto insieme = leggi_insieme(a->file[0]);
  if (!insieme.letto) return esito_fallito;
  if (a->csv) return emetti(tabella_csv(insieme.strati));
  return emetti(testo_relazione(insieme.strati, nome_mostrato(a->file[0])));
}

int diagramma(int argc, char* argv[]) {
  static const option lunghe[] = {{"output", required_argument, nullptr, 'o'}, {}};
  const auto a = leggi_argomenti(argc, argv, lunghe, ":o:");
  if (!a) return esito_uso;
  const auto insieme = leggi_insieme(a->file[0]);
  if (!insieme.letto) return esito_fallito;
  const esito_diagramma d = diagramma_svg(insieme.strati, nome_mostrato(a->file[0]));
  if (!d.errore.empty()) {
    errore("impossibile disegnare il diagramma di " + nome_mostrato(a->file[0]) + ": " + d.errore);
    return esito_fallito;
  }
  return consegna(d.svg, a->uscita);
}

// A stored result as the layer file holds it.
std::string sei_decimali(float v) {
  char cifre[massimo_cifre_fisse];
  return std::string(cifre, in_cifre_fisse(v, cifre));
}

// The shortest decimal that reads back as v.
std::string piu_breve(float v) {
  char cifre[64];
  return std::string(cifre, std::to_chars(cifre, cifre + sizeof cifre, v).ptr);
}

// A figure as the thrust report writes it.
std::string notazione_spinta(double v) {
  char cifre[massimo_notazione_generale];
  return std::string(cifre, in_notazione_generale(v, cifre));
}

double spinta_totale(std::span<const terreno> strati) {
  double totale = 0;
  for (const terreno& s : strati) totale += contributo_strato(s).spinta;
  return totale;
}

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
// layer whose results change, the total thrust before and after.
std::string resoconto(std::span<const terreno> prima, const tabella_strati& dopo,
                      std::optional<float> derivato) {
  std::string testo;
  if (derivato)  // every digit: a derived value may be off by float rounding
    testo += "sovraccarico derivato dallo strato 1 (sv - gamma x potenza): " +
             piu_breve(*derivato) + "\n";
  std::string cambiati;
  for (std::size_t i = 0; i < prima.size(); ++i)
    cambiati += riga_cambiata(static_cast<int>(i + 1), prima[i], dopo[i + 1]);
  testo += cambiati.empty() ? "nessun risultato cambiato\n" : cambiati;
  const std::span<const terreno> nuovi(dopo.data() + 1, prima.size());
  return testo + "spinta totale: prima " + notazione_spinta(spinta_totale(prima)) + ", dopo " +
         notazione_spinta(spinta_totale(nuovi)) + "\n";
}

int ricalcola(int argc, char* argv[]) {
  static const option lunghe[] = {
      {"sovraccarico", required_argument, nullptr, opzione_sovraccarico},
      {"output", required_argument, nullptr, 'o'},
      {}};
  const auto a = leggi_argomenti(argc, argv, lunghe, ":o:");
  if (!a) return esito_uso;
  std::optional<float> sovraccarico;
  if (a->sovraccarico) {
    sovraccarico = decimale_da_parola(*a->sovraccarico);
    if (!sovraccarico) return errore_uso("sovraccarico non numerico: " + *a->sovraccarico);
  }
  const std::string& nome = a->file[0];
  if (nome == "-" && !a->uscita) return errore_uso("con - serve -o OUT.dat");
  const auto insieme = leggi_insieme(nome);
  if (!insieme.letto) return esito_fallito;
  if (const auto n = strato_con_falda_non_valida(insieme.strati)) {
    errore("il file " + nome + ", strato " + std::to_string(*n) + ": sotto falda vale " +
           std::to_string(insieme.strati[std::size_t(*n - 1)].sotto_falda) +
           ", deve essere 0 o 1; nessun file scritto");
    return esito_fallito;
  }
  std::optional<float> derivato;
  if (!sovraccarico && !insieme.strati.empty())
    derivato = sovraccarico = sovraccarico_implicito(insieme.strati[0]);
  const tabella_strati nuova = ricalcolata(insieme.strati, sovraccarico.value_or(0.0f));
  const int numero = static_cast<int>(insieme.strati.size());
  const int salvato = consegna(testo_file_strati(nuova, numero), a->uscita.value_or(nome));
  if (salvato != esito_riuscito) return salvato;
  return emetti(resoconto(insieme.strati, nuova, derivato));
}

}  // namespace

int esegui_comando(int argc, char* argv[]) {
  const std::string_view comando = argv[1];
  if (comando == "--help" || comando == "-h") return emetti(testo_aiuto);
  if (comando == "--version") return emetti("spinta " SPINTA_VERSIONE "\n");
  if (comando == "relazione") return relazione(argc - 1, argv + 1);
  if (comando == "diagramma") return diagramma(argc - 1, argv + 1);
  if (comando == "ricalcola") return ricalcola(argc - 1, argv + 1);
  if (comando.starts_with("-")) return errore_uso("opzione sconosciuta: " + std::string(comando));
  return errore_uso("comando sconosciuto: " + std::string(comando));
}
