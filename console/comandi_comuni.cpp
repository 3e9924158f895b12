#include "console/comandi_comuni.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "console/uscita.h"
#include "files/disco.h"
#include "files/formato.h"
#include "numeri/testo.h"

namespace {

std::string motivo_in_parole(const errore_formato& e) {
  const std::string riga = "riga " + std::to_string(e.riga) + ", ";
  switch (e.motivo) {
    case motivo_formato::troncato:
      return riga + "il file finisce prima della riga END";
    case motivo_formato::non_numerico:
      return riga + "valore non numerico";
    case motivo_formato::fuori_intervallo:
      return riga + "numero fuori intervallo";
    case motivo_formato::troppi_strati:
      return riga + "più di " + std::to_string(massimo_strati) + " strati";
    case motivo_formato::nessuno:
      break;
  }
  return riga;
}

file_letto leggi_sorgente(sistema& so, const std::string& nome) {
  if (nome == "-") return leggi_descrittore(STDIN_FILENO, so);
  return leggi_file(nome, so);
}

}  // namespace

int errore_uso(contesto& c, const std::string& messaggio) {
  errore(c.err, messaggio + " (spinta --help per l'uso)");
  return esito_uso;
}

int emetti(contesto& c, std::string_view testo) {
  scrivi(c.out, testo);
  return esito_riuscito;
}

int errore_salvataggio(contesto& c, const errore_disco& e, const std::string& nome,
                       const std::string& motivo) {
  const std::string mostrato = nome_mostrato(nome);
  std::string perche = motivo.empty() ? descrizione(e) : motivo;
  if (!e.rimasto.empty())
    perche += "; resta il file temporaneo " + nome_mostrato(e.rimasto) +
              ", non rimosso: " + std::strerror(e.numero_rimasto);
  if (e.passo == passo_disco::sincronizzazione_cartella)  // the file is in place all the same
    errore(c.err, "il file " + mostrato +
                      " è stato scritto, ma la cartella non è stata sincronizzata: " + perche);
  else
    errore(c.err, "impossibile salvare il file " + mostrato + ": " + perche);
  return esito_fallito;
}

int consegna(contesto& c, std::string_view testo, const std::optional<std::string>& destinazione) {
  if (!destinazione || *destinazione == "-") return emetti(c, testo);
  const errore_disco e = salva_file(*destinazione, testo, c.so);
  if (e.riuscito()) return esito_riuscito;
  return errore_salvataggio(c, e, *destinazione);
}

std::string nome_mostrato(const std::string& nome) {
  return nome == "-" ? "standard input" : mostrabile(nome);
}

std::optional<std::string> leggi_testo(contesto& c, const std::string& nome,
                                       std::string_view cosa) {
  file_letto file = leggi_sorgente(c.so, nome);
  const std::string mostrato = nome == "-" ? "standard input" : "il file " + nome_mostrato(nome);
  if (file.errore.passo == passo_disco::troppo_grande) {
    errore(c.err, mostrato + " supera 1 MiB: non è " + std::string(cosa));
    return std::nullopt;
  }
  if (!file.errore.riuscito()) {
    const char* verbo = file.errore.passo == passo_disco::lettura ? "leggere" : "aprire";
    errore(c.err,
           std::string("impossibile ") + verbo + " " + mostrato + ": " + descrizione(file.errore));
    return std::nullopt;
  }
  return std::move(file.testo);
}

bool finisce_con(std::string_view nome, std::string_view estensione) {
  if (nome.size() <= estensione.size()) return false;
  return std::equal(
      estensione.begin(), estensione.end(), nome.end() - estensione.size(),
      [](char e, char c) { return e == std::tolower(static_cast<unsigned char>(c)); });
}

bool nome_di_file_di_lavoro(std::string_view nome) { return finisce_con(nome, ".toml"); }

insieme_letto leggi_insieme(contesto& c, const std::string& nome) {
  const std::string mostrato = nome == "-" ? "standard input" : "il file " + nome_mostrato(nome);
  std::optional<std::string> testo = leggi_testo(c, nome, "un file di strati");
  if (!testo) return {};
  file_letto file{std::move(*testo), {}};
  strati_letti letti = leggi_file_strati(file.testo);
  if (!letti.errore.riuscito()) {
    // Dropped, the carriage returns of old Mac line ends leave one line, and
    // whatever fault that line shows is not the one to mend.
    const std::string motivo =
        righe_solo_cr(file.testo) ? "righe terminate solo da CR" : motivo_in_parole(letti.errore);
    errore(c.err, mostrato + " non è un file di strati valido: " + motivo);
    return {};
  }
  return {std::move(file.testo), std::move(letti.strati), true};
}

namespace {

// The option as the command line named it: "--titolo" for a long one, even
// abbreviated, "-o" for a short one. indice is getopt_long's, -1 for a short
// option.
std::string nome_opzione(const option* lunghe, int indice, int c) {
  if (indice >= 0) return std::string("--") + lunghe[indice].name;
  return std::string("-") + static_cast<char>(c);
}

// The long option whose value is val, for the message of one given a value
// that it does not take.
const option* lunga_di(const option* lunghe, int val) {
  for (const option* o = lunghe; o->name; ++o)
    if (o->val == val) return o;
  return nullptr;
}

// How many long options begin with prefisso: an abbreviation of two or
// more is ambiguous.
int lunghe_che_iniziano_con(const option* lunghe, std::string_view prefisso) {
  int n = 0;
  for (const option* o = lunghe; o->name; ++o) n += std::string_view(o->name).starts_with(prefisso);
  return n;
}

// The usage error of getopt_long's '?' or ':' for the word scritta.
std::string uso_sbagliato(const option* lunghe, int c, std::string_view scritta) {
  if (!scritta.starts_with("--")) {
    const std::string opzione = std::string("-") + static_cast<char>(optopt);
    return (c == ':' ? "manca il valore di " : "opzione sconosciuta: ") + mostrabile(opzione);
  }
  const std::string opzione = mostrabile(scritta.substr(0, scritta.find('=')));
  if (c == ':') return "manca il valore di " + opzione;
  // "--ntc=1": getopt_long names the option it matched in optopt
  const option* o = optopt != 0 ? lunga_di(lunghe, optopt) : nullptr;
  if (o && o->has_arg == no_argument && scritta.find('=') != std::string_view::npos)
    return std::string("--") + o->name + " non vuole un valore";
  const std::string_view nome = scritta.substr(2, scritta.find('=') - 2);
  if (lunghe_che_iniziano_con(lunghe, nome) > 1) return "opzione ambigua: " + opzione;
  return "opzione sconosciuta: " + opzione;
}

// The value of one option into a.
void prendi_opzione(argomenti& a, int c, const char* valore) {
  if (opzione_sismica(c)) {
    a.sismiche.push_back({c, valore});
    return;
  }
  switch (c) {
    case opzione_csv:
      a.csv = true;
      break;
    case opzione_xlsx:
      a.xlsx = true;
      break;
    case opzione_sovraccarico:
      a.sovraccarico = valore;
      break;
    case opzione_titolo:
      a.titolo = valore;
      break;
    case opzione_ntc:
      a.ntc = true;
      break;
    case opzione_pi_esatto:
      a.pi_esatto = true;
      break;
    case opzione_fessure_piene:
      a.fessure_piene = true;
      break;
    case opzione_toml:
      a.file.emplace_back(valore);
      a.di_lavoro = true;
      break;
    case opzione_sezione:
      a.sezione = true;
      break;
    case 'o':
      a.uscita = valore;
      break;
    default:
      break;
  }
}

// What the options gave that no option's own reading refuses: an empty name,
// a title too long for every document.
std::optional<std::string> valori_sbagliati(const argomenti& a) {
  if (a.uscita && a.uscita->empty()) return "il nome del file di -o è vuoto";
  if (a.file.size() == 1 && a.file[0].empty()) return "il nome del file di strati è vuoto";
  const std::size_t lunghezza = caratteri(mostrabile(a.titolo));
  if (lunghezza > massimo_caratteri_titolo)
    return "--titolo di " + std::to_string(lunghezza) + " caratteri: al massimo " +
           std::to_string(massimo_caratteri_titolo);
  return std::nullopt;
}

}  // namespace

std::optional<argomenti> leggi_argomenti(contesto& c, int argc, char* argv[], const option* lunghe,
                                         const char* brevi) {
  argomenti a;
  optind = 0;  // a new scan, in case an earlier command parsed arguments
  opterr = 0;
  std::vector<int> date;  // the options met so far, by getopt_long's value
  for (;;) {
    int indice = -1;
    const int o = ::getopt_long(argc, argv, brevi, lunghe, &indice);
    if (o == -1) break;
    if (o == '?' || o == ':') {
      errore_uso(c, uso_sbagliato(lunghe, o, argv[optind - 1]));
      return std::nullopt;
    }
    // Given twice, one value would silently win over the other.
    if (std::find(date.begin(), date.end(), o) != date.end()) {
      errore_uso(c, "opzione ripetuta: " + nome_opzione(lunghe, indice, o));
      return std::nullopt;
    }
    date.push_back(o);
    prendi_opzione(a, o, optarg);
  }
  a.file.insert(a.file.end(), argv + optind, argv + argc);
  if (a.file.size() == 1 && !a.di_lavoro) a.di_lavoro = nome_di_file_di_lavoro(a.file[0]);
  if (a.file.size() != 1) {
    errore_uso(c, a.file.empty() ? "manca il file di strati" : "un solo file di strati, prego");
    return std::nullopt;
  }
  if (const auto sbagliato = valori_sbagliati(a)) {
    errore_uso(c, *sbagliato);
    return std::nullopt;
  }
  return a;
}

std::optional<double> numero_opzione(contesto& c, std::string_view opzione,
                                     const std::string& valore, std::optional<double> minimo) {
  const auto numero = numero_nell_intervallo(opzione, valore, {minimo, false, std::nullopt, false});
  if (const auto* x = std::get_if<double>(&numero)) return *x;
  errore_uso(c, std::get<std::string>(numero));
  return std::nullopt;
}
