#ifndef SPINTA_CONSOLE_COMANDI_H_
#define SPINTA_CONSOLE_COMANDI_H_

#include <span>

#include "console/uscita.h"
#include "files/sistema.h"

// The commands that run without the menu, named by the first argument; the
// table of console/comandi.cpp holds each with its usage lines, which
// --help prints:
//   spinta relazione [--titolo T] FILE [-o OUT]   the calculation report
//   spinta relazione --csv FILE [-o OUT]          its table as CSV
//   spinta relazione --xlsx FILE -o OUT [--titolo T]   the report as a workbook
//   spinta relazione ... --ntc                    with the design values under NTC 2018
//   spinta relazione ... --kh KH [--kv KV] [--kh-ribaltamento KH
//            [--kv-ribaltamento KV]] [--psi2 PSI]   with the seismic thrust
//   spinta relazione ... --ag AG --f0 F0 --suolo S --topografia T [--stato
//            SLV|SLD] [--st ST] [--vn VN --classe-uso C] [--psi2 PSI]
//                                                 the same, kh from the site
//   spinta diagramma FILE [--titolo T] [-o OUT]   the pressure diagram as SVG
//   spinta diagramma FILE --sezione [--titolo T] [-o OUT]   the wall's
//            cross-section as SVG, of a request with a wall
//   spinta ricalcola FILE [--sovraccarico Q] [-o OUT]   the layer file computed again
//   spinta lavoro FILE.dat [-o OUT.toml]          the job file of a layer file
//   spinta strati FILE.toml [-o OUT.dat]          the layer file of a job file
//   spinta --help | -h, spinta --version
// FILE may be "-" for standard input, OUT "-" for standard output; for
// relazione and diagramma a FILE ending in ".toml", or --toml FILE, is a job
// file (console/lavoro_caricato.h); a document never goes over a layer file
// (see uscita_ammessa). argomenti: the
// arguments after the program's name, at least one, which getopt may
// reorder. What goes to standard output is written to out, for the caller to
// write out and check (concludi); errors go to err as one line "spinta: ...";
// files are reached through so. The result is the exit status: 0 done, 1 a
// file failure, 2 a usage error.
int esegui_comando(std::span<char*> argomenti, uscita& out, uscita& err, sistema& so);

#endif  // SPINTA_CONSOLE_COMANDI_H_
