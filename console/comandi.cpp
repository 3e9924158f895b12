/*
 * Runs the commands that work without the menu. The first argument is looked up in a constant
 * table, and the function found there gets the remaining arguments and returns the exit status.
 * The report and the diagram follow one order: parse the options, settle the form of the output
 * against the name given to -o, load the job, check that the output name is allowed, then render
 * and deliver. A clash between a flag and that name is therefore refused before the input is
 * loaded. The help text is generated from the same table that the lookup walks, so a row added
 * there is both callable and listed.
 */
#include "console/comandi.h"

#include <getopt.h>
#include <unistd.h>

#include <algorithm>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "console/bersaglio.h"
#include "console/comandi_comuni.h"
#include "console/conversioni.h"
#include "console/foglio_esterno.h"
#include "console/identificazione.h"
#include "console/lavoro_caricato.h"
#include "console/ricalcola.h"
#include "console/sezioni_relazione.h"
#include "console/verifica_insieme.h"
#include "model/lavoro.h"
#include "model/ricalcolo.h"
#include "numeri/piu_breve.h"
#include "numeri/testo.h"
#include "relazione/diagramma.h"
#include "relazione/opzioni_lavoro.h"
#include "relazione/opzioni_muro.h"
#include "relazione/opzioni_sismiche.h"
#include "relazione/relazione.h"
#include "relazione/sezione_muro_svg.h"

namespace {

// A workbook goes to a file; on a terminal it would be a screen of bytes.
std::optional<std::string> uso_errato_xlsx(const contesto& c, const argomenti& a) {
  // Both flags together do arrive here: forma_della_relazione resolves the pair to xlsx and leaves
  // its refusal to this test.
  if (a.csv) return "--xlsx e --csv insieme: una sola forma, prego";
  if (!a.uscita) return "--xlsx vuole -o OUT.xlsx (o -o - per lo standard output)";
  // The test above guarantees that uscita holds a name. "-" is refused only while c.out.fd is a
  // terminal, so a pipe or a redirection still takes the workbook.
  if (*a.uscita == "-" && ::isatty(c.out.fd))
    return "-o -: lo standard output è un terminale, non si scrive lì una cartella di lavoro";
  return std::nullopt;
}

// "--csv e -o muro.xlsx si contraddicono: muro.xlsx è il nome di una
// cartella di lavoro": chi, what the command line asked for, against the
// form of the name uscita.
std::string contraddizione(std::string_view chi, const std::string& uscita, forma_documento f) {
  // The name comes from the command line and may hold control characters, so it is made printable
  // before it goes, twice, into the message.
  const std::string nome = mostrabile(uscita);
  return std::string(chi) + " e -o " + nome + " si contraddicono: " + nome + " è il nome di " +
         std::string(descrizione_forma(f));
}

// Empty without -o, and also when the name settles nothing, as with muro.txt; callers must test
// the result before they dereference it.
std::optional<forma_documento> forma_di_uscita(const argomenti& a) {
  if (!a.uscita) return std::nullopt;
  return forma_del_nome(*a.uscita);
}

// The form of the report: the flag's, else the one the name of -o gives,
// else text; a flag that the name contradicts, or a diagram's name, is a
// usage error, its reason given.
std::variant<forma_documento, std::string> forma_della_relazione(const argomenti& a) {
  const auto dal_nome = forma_di_uscita(a);
  // An empty optional never equals svg, so passing this test proves that -o was given and both
  // dereferences below are valid.
  if (dal_nome == forma_documento::svg)
    return contraddizione("relazione", *a.uscita, *dal_nome) + " (spinta diagramma)";
  // With no flag the name decides: -o muro.csv gives CSV, while -o muro.txt or no -o at all falls
  // back to text.
  if (!a.csv && !a.xlsx) return dal_nome.value_or(forma_documento::testo);
  // both flags: uso_errato_xlsx says so
  const forma_documento chiesta = a.xlsx ? forma_documento::xlsx : forma_documento::csv;
  // A name that settles no form contradicts nothing: --csv -o muro.txt stays CSV, while --csv -o
  // muro.xlsx is refused. With both flags the comparison is skipped, since blaming the name would
  // hide the real mistake.
  if (dal_nome && *dal_nome != chiesta && !(a.csv && a.xlsx))
    return contraddizione(a.xlsx ? "--xlsx" : "--csv", *a.uscita, *dal_nome);
  return chiesta;
}

// The options of the workbook writer, in the form it takes (see
// console/foglio_esterno.h), for the request l.
std::vector<std::string> opzioni_foglio(const lavoro& l) {
  const identificazione& id = l.id;
  const sezioni_richieste& r = l.sezioni;
  std::vector<std::string> opzioni;
  // Each filled field becomes two arguments, the name and then its value, and an empty one adds
  // neither, so a job without a title sends no --titolo. The instant is a number turned into text,
  // which is never empty, so --creato is always sent.
  for (const auto& [nome, valore] :
       {std::pair<const char*, std::string>{"--programma", id.programma},
        {"--data", id.data},
        {"--creato", std::to_string(id.istante)},
        {"--file", id.file},
        {"--titolo", id.titolo},
        {"--luogo", id.opera.luogo},
        {"--committente", id.opera.committente},
        {"--progettista", id.opera.progettista}})
    if (!valore.empty()) opzioni.insert(opzioni.end(), {nome, valore});
  if (l.dichiarato) {
    opzioni.insert(opzioni.end(), {"--sovraccarico", piu_breve(l.strati.sovraccarico)});
    const auto dichiarati = argomenti_dichiarati(*l.dichiarato);
    // The list is kept in a variable because begin and end must belong to the same container; two
    // separate calls in their place could give iterators into two different temporaries.
    opzioni.insert(opzioni.end(), dichiarati.begin(), dichiarati.end());
  }
  if (r.ntc) opzioni.emplace_back("--ntc");
  if (l.natura_sovraccarico == natura_carico::permanente)
    opzioni.emplace_back("--sovraccarico-permanente");
  if (l.calcolo.pi == pi_greco::esatto) opzioni.emplace_back("--pi-esatto");
  if (l.calcolo.fessure_piene) opzioni.emplace_back("--fessure-piene");
  if (r.sisma) {
    const auto sismiche = argomenti_sismici(*r.sisma);
    opzioni.insert(opzioni.end(), sismiche.begin(), sismiche.end());
    // These two marks travel as flags of their own after the seismic values, and they are
    // independent: either, both or neither may be sent.
    if (r.sisma->dal_file) opzioni.emplace_back("--sisma-dal-file");
    if (r.sisma->psi2_dal_file) opzioni.emplace_back("--psi2-dal-file");
  }
  if (l.muro) {
    const auto muro = argomenti_muro(*l.muro);
    opzioni.insert(opzioni.end(), muro.begin(), muro.end());
  }
  return opzioni;
}

// The options of the computation, which both documents take.
constexpr option opzioni_calcolo[] = {
    {"pi-esatto", no_argument, nullptr, opzione_pi_esatto},
    {"fessure-piene", no_argument, nullptr, opzione_fessure_piene}};

// The CSV has no heading, and its header line is the same for every set, so
// a title has nowhere to go: asking for one is a usage error.
int relazione(contesto& c, int argc, char* argv[]) {
  // --output has the value 'o', the same as the short -o, so both reach one case in prendi_opzione
  // and giving the two together counts as a repeated option.
  static const option proprie[] = {{"csv", no_argument, nullptr, opzione_csv},
                                   {"xlsx", no_argument, nullptr, opzione_xlsx},
                                   {"titolo", required_argument, nullptr, opzione_titolo},
                                   {"output", required_argument, nullptr, 'o'},
                                   {"ntc", no_argument, nullptr, opzione_ntc},
                                   opzioni_calcolo[0],
                                   opzioni_calcolo[1],
                                   {"toml", required_argument, nullptr, opzione_toml}};
  // getopt_long needs an all-zero entry at the end of its table. The array above has none, so
  // lunghe is what must be passed on, not proprie. Being static, it is built on the first call
  // only.
  static const std::vector<option> lunghe = con_opzioni_sismiche(proprie);
  // The leading colon makes getopt_long return ':' instead of '?' when a value is missing, which
  // is how uso_sbagliato tells "manca il valore" from an unknown option. The colon after o says
  // that -o takes a value.
  const auto a = leggi_argomenti(c, argc, argv, lunghe.data(), ":o:");
  if (!a) return esito_uso;
  const auto forma = forma_della_relazione(*a);
  if (const auto* uso = std::get_if<std::string>(&forma)) return errore_uso(c, *uso);
  const forma_documento f = std::get<forma_documento>(forma);
  if (f == forma_documento::xlsx) {
    if (const auto uso = uso_errato_xlsx(c, *a)) return errore_uso(c, *uso);
  } else if (f == forma_documento::csv && !a->titolo.empty()) {
    // Only a title typed on the command line is refused, since the test reads a->titolo and not
    // the loaded job. Without --csv the CSV form can come only from the name of -o, so uscita is
    // set in the second message.
    return errore_uso(
        c, a->csv ? "--titolo non vale con --csv"
                  : "--titolo non vale con -o " + mostrabile(*a->uscita) + ", una tabella CSV");
  }
  // Read only when nothing was loaded; it then holds the status to leave with.
  int esito = esito_riuscito;
  const auto caricato = carica_lavoro(c, *a, esito);
  if (!caricato) return esito;
  const lavoro& l = caricato->l;
  // Index 0 is valid because leggi_argomenti refuses anything but exactly one file.
  const std::string& nome = a->file[0];
  // Must stay ahead of the warnings and of every write, so that a refused output name leaves
  // nothing behind but its error.
  if (!uscita_ammessa(c, nome, a->uscita, genere_uscita::documento)) return esito_fallito;
  if (f == forma_documento::xlsx) {
    // the seismic warnings before the writer runs, as before any document
    avvisa(c, avvisi_della_relazione(figure_della_relazione(l)), nome);
    // uso_errato_xlsx has already refused a missing -o, so uscita can be dereferenced here.
    return relazione_xlsx(c, opzioni_foglio(l), caricato->testo_strati, *a->uscita);
  }
  // Both forms give a text with its warnings, so one path serves them: the warnings go out first,
  // then consegna writes to standard output or saves the file.
  const documento d = f == forma_documento::csv ? relazione_in_csv(l) : relazione_in_testo(l);
  avvisa(c, d.avvisi, nome);
  return consegna(c, d.testo, a->uscita);
}

// A seismic route on the command line: an option of opzioni_sismiche other
// than --psi2, which alone asks for no case.
bool caso_sismico_chiesto(const argomenti& a) {
  // True for --kh 0.1 --psi2 0.3, false for --psi2 0.3 alone and for no seismic option at all.
  return std::any_of(a.sismiche.begin(), a.sismiche.end(),
                     [](const opzione_data& o) { return o.codice != opzione_psi2; });
}

// Goes through the same steps as relazione, but changes its own copy of the loaded job before
// drawing, because sections that a job file asks for are not necessarily drawn.
int diagramma(contesto& c, int argc, char* argv[]) {
  static const option proprie[] = {{"output", required_argument, nullptr, 'o'},
                                   {"titolo", required_argument, nullptr, opzione_titolo},
                                   {"ntc", no_argument, nullptr, opzione_ntc},
                                   opzioni_calcolo[0],
                                   opzioni_calcolo[1],
                                   {"toml", required_argument, nullptr, opzione_toml},
                                   {"sezione", no_argument, nullptr, opzione_sezione}};
  static const std::vector<option> lunghe = con_opzioni_sismiche(proprie);
  const auto a = leggi_argomenti(c, argc, argv, lunghe.data(), ":o:");
  if (!a) return esito_uso;
  // The output is SVG whatever the name, so a missing -o or a name such as muro.txt passes; only a
  // name that belongs to another form is refused.
  if (const auto dal_nome = forma_di_uscita(*a); dal_nome && dal_nome != forma_documento::svg)
    return errore_uso(c,
                      contraddizione("diagramma", *a->uscita, *dal_nome) + " (spinta relazione)");
  int esito = esito_riuscito;
  const auto caricato = carica_lavoro(c, *a, esito);
  if (!caricato) return esito;
  // The diagram draws the one case its command line asks for: a job file's
  // design and seismic sections are its report's.
  lavoro l = caricato->l;
  // A design section requested by the job file alone is dropped here; it stays only when --ntc is
  // on the command line.
  if (!a->ntc) l.sezioni.ntc = false;
  if (!a->ntc && !caso_sismico_chiesto(*a)) l.sezioni.sisma.reset();
  if (l.sezioni.ntc && l.sezioni.sisma)
    return errore_uso(c, "--ntc e " + nome_opzione_sismica(a->sismiche.front().codice) +
                             " insieme: il diagramma è di un caso solo");
  const std::string& nome = a->file[0];
  if (!uscita_ammessa(c, nome, a->uscita, genere_uscita::documento)) return esito_fallito;
  // Both drawing functions return the same type, in which an empty errore means that svg can be
  // delivered.
  const esito_diagramma d = a->sezione ? sezione_muro_svg(l) : diagramma_svg(l);
  // A drawing that fails ends with status 1, not 2: the command line was well formed, and nothing
  // has been written to the output yet.
  if (!d.errore.empty()) {
    const char* cosa = a->sezione ? "la sezione del muro" : "il diagramma";
    errore(c.err, std::string("impossibile disegnare ") + cosa + " di " + nome_mostrato(nome) +
                      ": " + d.errore);
    return esito_fallito;
  }
  return consegna(c, d.svg, a->uscita);
}

// One way of calling a command, as the help shows it: its command line and
// what it does, a line of text each, lines ended by "\n".
struct uso {
  std::string_view riga;
  // Line breaks here are indented by testo_aiuto, while those inside riga are copied as they are,
  // so a continued command line must carry its own leading blanks.
  std::string_view spiegazione;
};

// One row of the table. It owns nothing: the views and the span refer to constants that last as
// long as the program. A row whose esegui is null appears in the help but cannot be called.
struct comando {
  std::string_view nome;        // the first argument; empty for the program with the menu
  std::string_view altro_nome;  // the same command's other name; empty for none
  std::span<const uso> usi;
  int (*esegui)(contesto& c, int argc, char* argv[]);  // argv[0] is the name
};

// Declared ahead because of a cycle: the table holds the address of aiuto, and aiuto prints a text
// built by walking the table.
int aiuto(contesto& c, int, char*[]);

// SPINTA_VERSIONE must expand to a string literal, since the compiler joins it with its
// neighbours.
int versione(contesto& c, int, char*[]) { return emetti(c, "spinta " SPINTA_VERSIONE "\n"); }

// These arrays are named constants because the rows of comandi keep only spans over them.
constexpr uso usi_menu[] = {{"spinta", "il programma interattivo, con il menu"}};
constexpr uso usi_relazione[] = {
    {"spinta relazione [--titolo TESTO] FILE.dat [-o OUT.txt]", "la relazione di calcolo"},
    {"spinta relazione --csv FILE.dat [-o OUT.csv]", "la tabella della relazione in CSV"},
    {"spinta relazione --xlsx FILE.dat -o OUT.xlsx [--titolo T]",
     "la relazione come cartella di lavoro"},
    {"spinta relazione [--csv|--xlsx] FILE.dat --ntc", "con i valori di progetto NTC 2018"},
    {"spinta relazione [--csv|--xlsx] FILE.dat --kh KH [--kv KV]\n"
     "            [--kh-ribaltamento KH [--kv-ribaltamento KV]] [--psi2 PSI]",
     "con la spinta sismica (Mononobe-Okabe)"},
    {"spinta relazione [--csv|--xlsx] FILE.dat --ag AG --f0 F0 --suolo A|B|C|D|E\n"
     "            --topografia T1|T2|T3|T4 [--stato SLV|SLD] [--st ST]\n"
     "            [--vn VN --classe-uso I|II|III|IV] [--psi2 PSI]",
     "con la spinta sismica, kh dal sito"},
    {"spinta relazione [--csv|--xlsx] FILE.dat --pi-esatto",
     "con π esatto, non 3.14: i risultati\n"
     "ricalcolati dai dati degli strati"},
    {"spinta relazione [--csv|--xlsx] FILE.dat --fessure-piene",
     "con le fessure di trazione piene d'acqua"},
};
constexpr uso usi_diagramma[] = {
    {"spinta diagramma FILE.dat [--titolo TESTO] [-o OUT.svg]",
     "il diagramma delle pressioni in SVG"},
    {"spinta diagramma FILE.dat [--pi-esatto] [--fessure-piene]", "con π esatto, a fessure piene"},
    {"spinta diagramma FILE.dat --ntc", "delle pressioni di progetto A1+M1"},
    {"spinta diagramma FILE.dat --kh KH ... | --ag AG ...",
     "delle pressioni sismiche, con le opzioni\nsismiche di relazione"},
    {"spinta diagramma FILE.toml --sezione [--titolo TESTO]\n"
     "            [-o OUT.svg]",
     "la sezione del muro in scala, con le forze\n"
     "e le pressioni di contatto, in SVG"},
    {"spinta relazione|diagramma ... FILE.toml | --toml -",
     "gli stessi documenti da un file di lavoro"}};
constexpr uso usi_ricalcola[] = {{"spinta ricalcola FILE.dat [--sovraccarico Q] [-o OUT.dat]",
                                  "ricalcola i risultati dai dati degli strati;\n"
                                  "senza -o non scrive nessun file, e con\n"
                                  "-o FILE.dat (lo stesso file) lo sostituisce"}};
constexpr uso usi_lavoro[] = {
    {"spinta lavoro FILE.dat [-o OUT.toml]", "il file di lavoro di un file di strati"}};
constexpr uso usi_strati[] = {{"spinta strati FILE.toml [-o OUT.dat]",
                               "il file di strati di un file di lavoro,\n"
                               "che il menu carica"}};
constexpr uso usi_aiuto[] = {{"spinta --help | -h", "questo aiuto"}};
constexpr uso usi_versione[] = {{"spinta --version", "la versione"}};

// Every command, in the order of the help.
constexpr comando comandi[] = {
    {"", "", usi_menu, nullptr},
    {"relazione", "", usi_relazione, relazione},
    {"diagramma", "", usi_diagramma, diagramma},
    {"ricalcola", "", usi_ricalcola, comando_ricalcola},
    {"lavoro", "", usi_lavoro, comando_lavoro},
    {"strati", "", usi_strati, comando_strati},
    {"--help", "-h", usi_aiuto, aiuto},
    {"--version", "", usi_versione, versione},
};

// What follows the commands in the help.
constexpr std::string_view note_aiuto =
    "FILE.dat è un file di strati salvato con la scelta 4; - legge lo standard input.\n"
    "FILE.toml è un file di lavoro (un nome che finisce con .toml; --toml - lo legge\n"
    "dallo standard input): i dati del muro dichiarati in TOML, senza risultati. Per\n"
    "un file di lavoro un'opzione data sulla riga di comando vale al posto della sua\n"
    "chiave: --titolo, --ntc, --psi2, --pi-esatto, --fessure-piene, e un'opzione\n"
    "sismica al posto di tutto [sisma]. lavoro e strati scrivono soltanto file nuovi.\n"
    "-o - scrive sullo standard output. Un documento non sovrascrive mai un file di\n"
    "strati, nemmeno danneggiato (uno che comincia con una riga STRATO o END), e\n"
    "ricalcola -o soltanto un file di strati. Nessun documento va in un file .dat o\n"
    ".toml. Senza --csv né --xlsx, -o OUT.csv scrive il CSV e -o OUT.xlsx la cartella\n"
    "di lavoro; il diagramma va in SVG. Un'opzione o un comando che contraddice\n"
    "l'estensione .csv, .xlsx o .svg (maiuscole o minuscole) è un uso errato; le\n"
    "altre estensioni, .txt compresa, non decidono la forma.\n"
    "Il titolo ha al massimo 4096 caratteri; il diagramma lo accorcia, con …, alla sua\n"
    "larghezza. Ogni opzione si dà una volta sola.\n"
    "Stato di uscita: 0 riuscito, 1 errore di file o di scrittura, 2 uso errato.\n";

// The explanations start in this column, after a command line short enough
// to leave two blanks before it, else on the lines below it.
constexpr std::size_t colonna_spiegazione = 47;

// Builds each entry as prefix, command line, padding and explanation. Widths are counted in bytes,
// which match the columns as long as the command lines stay ASCII; the explanations, which hold
// letters such as è and π, are never measured.
std::string testo_aiuto() {
  std::string testo;
  // Declared outside both loops so that only the very first entry shows "uso: "; the ones after it
  // get five blanks, the same width.
  std::string_view prima = "uso: ";
  for (const comando& k : comandi)
    for (const uso& u : k.usi) {
      std::string riga = std::string(prima) + std::string(u.riga);
      prima = "     ";
      // With the five-character prefix, a command line of up to 40 characters keeps its
      // explanation beside it. The CSV report line has 44: 44 + 5 + 2 = 51 exceeds 47, so its
      // explanation starts on a new line, already indented.
      if (riga.size() + 2 > colonna_spiegazione)
        riga += "\n" + std::string(colonna_spiegazione, ' ');
      // Pads a short entry to the column: the --ntc line of diagramma has 31 characters, 36 with
      // the prefix, and gains 11 blanks. The maximum keeps resize from cutting an entry that was
      // just continued on a new line.
      riga.resize(std::max(riga.size(), colonna_spiegazione), ' ');
      std::string_view spiegazione = u.spiegazione;
      // Moves one line of the explanation per turn and indents the next; what is left after the
      // last break is added below. Only the local view shrinks, not the table.
      for (std::size_t a_capo; (a_capo = spiegazione.find('\n')) != std::string_view::npos;) {
        riga += std::string(spiegazione.substr(0, a_capo)) + "\n" +
                std::string(colonna_spiegazione, ' ');
        spiegazione.remove_prefix(a_capo + 1);
      }
      testo += riga + std::string(spiegazione) + "\n";
    }
  return testo + std::string(note_aiuto);
}

int aiuto(contesto& c, int, char*[]) { return emetti(c, testo_aiuto()); }

// Names match whole, without abbreviations. The two extra conditions matter for an empty first
// argument: without the null test it would find the menu row and call a null pointer, and without
// the test on altro_nome it would run relazione, whose other name is empty.
const comando* comando_di(std::string_view nome) {
  for (const comando& k : comandi)
    if (k.esegui != nullptr && (nome == k.nome || (!k.altro_nome.empty() && nome == k.altro_nome)))
      return &k;
  return nullptr;
}

}  // namespace

// The caller must pass at least one argument, as the first is read without a check. The parameter
// argomenti hides the struct of the same name inside this function.
int esegui_comando(std::span<char*> argomenti, uscita& out, uscita& err, sistema& so) {
  contesto c{out, err, so};
  const std::string_view nome = argomenti[0];
  // The whole span is passed on, so the command's name sits at argv[0], the place that getopt_long
  // skips as the program's name.
  if (const comando* k = comando_di(nome))
    return k->esegui(c, static_cast<int>(argomenti.size()), argomenti.data());
  // Only the wording depends on the dash: --foo is reported as an unknown option, foo as an
  // unknown command, and both end with status 2. A lone "-" counts as an option here.
  if (nome.starts_with("-")) return errore_uso(c, "opzione sconosciuta: " + mostrabile(nome));
  return errore_uso(c, "comando sconosciuto: " + mostrabile(nome));
}
