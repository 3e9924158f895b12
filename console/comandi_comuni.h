#ifndef SPINTA_CONSOLE_COMANDI_COMUNI_H_
#define SPINTA_CONSOLE_COMANDI_COMUNI_H_

#include <getopt.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/uscita.h"
#include "model/terreno.h"

// What the commands without the menu share: their exit statuses, their
// messages, reading a layer file and delivering what they make.

inline constexpr int esito_riuscito = 0;
inline constexpr int esito_fallito = 1;  // a file or output failure
inline constexpr int esito_uso = 2;      // a usage error

// Reports a usage error with the hint to the help; returns esito_uso.
int errore_uso(const std::string& messaggio);

// Hands testo to standard output, which is written out and checked when the
// program ends; returns esito_riuscito.
int emetti(std::string_view testo);

// Writes testo to standard output, or saves it as the file destinazione,
// all or nothing, as choice 4 saves; a failure is reported.
int consegna(std::string_view testo, const std::optional<std::string>& destinazione);

// How a layer file is named to the user: "-" is standard input.
std::string nome_mostrato(const std::string& nome);

struct insieme_letto {
  std::vector<terreno> strati;  // layer 1 first
  bool letto = false;
};

// The layers of the layer file nome ("-": standard input), read and checked
// as choice 2 reads them; a failure is reported and gives letto false.
insieme_letto leggi_insieme(const std::string& nome);

// What the command line gave a command.
struct argomenti {
  bool csv = false;
  std::optional<std::string> uscita;        // -o
  std::optional<std::string> sovraccarico;  // --sovraccarico
  std::string titolo;                       // --titolo; empty when not given
  std::vector<std::string> file;            // exactly one
};

// The values of the long options that have no short form.
enum : int { opzione_csv = 1000, opzione_sovraccarico, opzione_titolo };

// Parses the options after the command's name (argv[0]) with getopt_long,
// brevi and lunghe naming the options the command takes ('o' for -o). A
// usage error (an unknown option, a missing value, not exactly one file) is
// reported and gives an empty result.
std::optional<argomenti> leggi_argomenti(int argc, char* argv[], const option* lunghe,
                                         const char* brevi);

#endif  // SPINTA_CONSOLE_COMANDI_COMUNI_H_
