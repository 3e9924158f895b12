#ifndef SPINTA_CONSOLE_FOGLIO_ESTERNO_H_
#define SPINTA_CONSOLE_FOGLIO_ESTERNO_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/comandi_comuni.h"

// The workbook of `spinta relazione --xlsx` is written by spinta-foglio, a
// program of its own (it needs libxlsxwriter, which this one does not link).
// spinta has already read and checked the layer file; the writer gets it on
// its standard input, and on its command line the path of the file to write
// (for standard output /proc/self/fd/N, a file without a name that it
// inherits as N) and the options in the form below, never what the user
// typed:
//   spinta-foglio --uscita PERCORSO --programma P --data AAAA-MM-GG
//                 --creato SECONDI --file NOME [--titolo T] [--ntc]
//                 [--pi-esatto] [--fessure-piene] [LAVORO] [SISMA] [MURO]
// with SISMA the seismic options already checked, as argomenti_sismici
// writes them (relazione/opzioni_sismiche.h) and the writer reads them
// back, with the same table and reader; MURO, for a job with a wall, its
// --muro and --fondazione as argomenti_muro writes them
// (relazione/opzioni_muro.h); LAVORO, for a job file, its --sovraccarico
// and the rest of its declarations as argomenti_dichiarati writes them
// (relazione/opzioni_lavoro.h). foglio/richiesta.h lists them all.
// It writes the workbook at PERCORSO and exits 0, or prints one line
// "spinta-foglio: reason" on standard error and exits non-zero.

// Where spinta-foglio was looked for, and where it was found.
struct foglio_cercato {
  std::optional<std::string> trovato;
  std::vector<std::string> cercati;  // every path looked at, in order
};

// Looks for spinta-foglio beside the program at eseguibile (the build tree
// holds both there), then at the path from the installed bin directory to
// the libexec directory. eseguibile: this program's own absolute path; a
// relative one, which would name files of the working directory, finds
// nothing and looks at nothing.
foglio_cercato cerca_foglio(const std::string& eseguibile);

// Runs programma with argomenti (argomenti[0] is its name as it sees it)
// and ingresso as its whole standard input, its standard output on
// /dev/null, and ereditato (unless -1) open at the same number, and waits
// for it to end, not for its standard error to close (a process it leaves
// behind may hold that open). Empty when it exited with status 0;
// otherwise the reason in one line: the last line it wrote on standard
// error that starts "spinta-foglio: ", without that, control characters
// shown as "?"; without such a line, how it ended. No other line it wrote
// is given.
std::optional<std::string> esegui_scrittore(const std::string& programma,
                                            const std::vector<std::string>& argomenti,
                                            std::string_view ingresso, int ereditato = -1);

// Writes the workbook of the layer file testo_file, read and checked, by
// running programma with opzioni (the normalized options, after --uscita)
// on a temporary file beside uscita, which then replaces uscita as
// choice 4 saves, through c.so; uscita "-" has it made in a file of $TMPDIR
// (else /tmp) that has no name (file_senza_nome), then read back through
// c.so and copied to c.out. What the writer wrote is a workbook only when it
// has the frame of a whole zip archive; an empty file or one cut short is a
// failure, however the writer exited. A failure is reported on c.err in one
// line and leaves the old file and no temporary one (a temporary file that
// cannot be removed is named), and so does a signal that ends the program.
// The exit status.
int salva_cartella(contesto& c, const std::string& programma,
                   const std::vector<std::string>& opzioni, std::string_view testo_file,
                   const std::string& uscita);

// salva_cartella with the spinta-foglio that cerca_foglio finds for this
// program, whose path is read from /proc/self/exe through c.so; its absence
// is reported with the paths looked at, exit status 1. When /proc/self/exe
// cannot be read (a chroot without /proc) the helper is not looked for at
// all: a path fixed when the program was built may be wrong, since the
// install's prefix is chosen after the build, and the working directory is
// no place to run a program from. Exit status 1 with the reason.
int relazione_xlsx(contesto& c, const std::vector<std::string>& opzioni,
                   std::string_view testo_file, const std::string& uscita);

#endif  // SPINTA_CONSOLE_FOGLIO_ESTERNO_H_
