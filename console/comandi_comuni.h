#ifndef SPINTA_CONSOLE_COMANDI_COMUNI_H_
#define SPINTA_CONSOLE_COMANDI_COMUNI_H_

#include <getopt.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/uscita.h"
#include "files/disco.h"
#include "files/sistema.h"
#include "model/terreno.h"
#include "relazione/opzioni_sismiche.h"

// What the commands without the menu share: their exit statuses, their
// messages, reading a layer file and delivering what they make.

// Where a command writes and what it reaches the files through: for the
// program its standard output (written out and checked when it ends, see
// concludi), its standard error and the operating system; in a test, files
// in memory and a system that fails where the test says.
struct contesto {
  uscita& out;
  uscita& err;
  sistema& so;
};

inline constexpr int esito_riuscito = 0;
inline constexpr int esito_fallito = 1;  // a file or output failure
inline constexpr int esito_uso = 2;      // a usage error

// Reports a usage error with the hint to the help; returns esito_uso.
int errore_uso(contesto& c, const std::string& messaggio);

// Hands testo to c.out; returns esito_riuscito.
int emetti(contesto& c, std::string_view testo);

// Reports a failed save of the file nome, e its failure, as one line; a save
// whose directory could not be flushed after the file was replaced is
// reported as that. motivo, when not empty, is the reason to give in place
// of e's (for passo_disco::riempimento, whose reason is the filler's). A
// temporary file left behind is named, as a name is shown. Returns
// esito_fallito.
int errore_salvataggio(contesto& c, const errore_disco& e, const std::string& nome,
                       const std::string& motivo = "");

// Writes testo to c.out (no destinazione, or "-"), or saves it as the file
// destinazione through c.so, all or nothing, as choice 4 saves; a failure is
// reported, and a save whose directory could not be flushed after the file
// was replaced is reported as that.
int consegna(contesto& c, std::string_view testo, const std::optional<std::string>& destinazione);

// How a file is named to the user, on standard error and in documents: "-"
// is standard input, and control characters show as "?" (see mostrabile).
std::string nome_mostrato(const std::string& nome);

struct insieme_letto {
  std::string testo;            // the file as it was read
  std::vector<terreno> strati;  // layer 1 first
  bool letto = false;
};

// The layers of the layer file nome ("-": standard input), read through c.so
// and checked as choice 2 reads them; a failure is reported and gives letto
// false.
insieme_letto leggi_insieme(contesto& c, const std::string& nome);

// The text of the file nome ("-": standard input), read through c.so as a
// layer file is, a regular file of at most dimensione_massima_file bytes; a
// failure is reported, naming the file as cosa ("un file di strati") says
// it is not one when it is too long, and gives an empty result.
std::optional<std::string> leggi_testo(contesto& c, const std::string& nome, std::string_view cosa);

// Whether nome ends in estensione (lower case, as ".dat"), in any letter
// case, after at least one character.
bool finisce_con(std::string_view nome, std::string_view estensione);

// Whether nome ends in ".toml", in any letter case: a job file.
bool nome_di_file_di_lavoro(std::string_view nome);

// What the command line gave a command.
struct argomenti {
  bool csv = false;
  bool xlsx = false;
  std::optional<std::string> uscita;        // -o
  std::optional<std::string> sovraccarico;  // --sovraccarico
  std::string titolo;                       // --titolo; empty when not given
  bool ntc = false;                         // --ntc
  bool sezione = false;                     // --sezione
  std::vector<opzione_data> sismiche;       // those of opzioni_sismiche, in order
  bool pi_esatto = false;                   // --pi-esatto
  bool fessure_piene = false;               // --fessure-piene
  std::vector<std::string> file;            // exactly one
  // The file is a job file: --toml NOME gave it, or its name ends in
  // ".toml" (in any letter case).
  bool di_lavoro = false;
};

// The values of the long options that have no short form, besides those of
// opzioni_sismiche.
enum : int {
  opzione_csv = 1000,
  opzione_sovraccarico,
  opzione_titolo,
  opzione_xlsx,
  opzione_ntc,
  opzione_pi_esatto,
  opzione_fessure_piene,
  opzione_toml,
  opzione_sezione,
};

// The longest title a document takes, in characters (code points, each byte
// that is not UTF-8 one) as it is shown: every document shows it whole but
// the diagram, which cuts it at its width, and even with every "_x" of it
// escaped or every character two UTF-16 units it fits the 32767 of a
// workbook's cell.
inline constexpr std::size_t massimo_caratteri_titolo = 4096;

// Parses the options after the command's name (argv[0]) with getopt_long,
// brevi and lunghe naming the options the command takes ('o' for -o), the
// seismic ones kept as given for leggi_opzioni_sismiche. A usage error is
// reported and gives an empty result: an unknown option, a value missing or
// given to an option that takes none ("--ntc=1"), an option given twice (a
// seismic one too), not exactly one file, an empty file name (of -o too), a
// title longer than massimo_caratteri_titolo. --toml NOME (for the
// commands that take it) names the file, then given as no other argument.
std::optional<argomenti> leggi_argomenti(contesto& c, int argc, char* argv[], const option* lunghe,
                                         const char* brevi);

// The number that the value of opzione (as "--sovraccarico") gives, as
// numero_di_opzione reads it, at least minimo when one is given, a negative
// zero ("-0", "-1e-400") made 0; otherwise a usage error naming the option is
// reported (a value written as a number but too large for a float is out of
// range, not "non numerico") and the result is empty.
std::optional<double> numero_opzione(contesto& c, std::string_view opzione,
                                     const std::string& valore,
                                     std::optional<double> minimo = std::nullopt);

#endif  // SPINTA_CONSOLE_COMANDI_COMUNI_H_
