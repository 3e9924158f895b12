#ifndef SPINTA_CONSOLE_CONVERSIONI_H_
#define SPINTA_CONSOLE_CONVERSIONI_H_

#include "console/comandi_comuni.h"

// The commands that turn a layer file into a job file and back. Each writes
// to standard output without -o (or with -o -), else saves a new file, all
// or nothing: an existing file, the input or a layer file above all, is
// never replaced. The result is the exit status.

// spinta lavoro FILE.dat [-o OUT.toml]: the job file of a layer file that
// passes the documents' check (testo_lavoro_di_strati), its comment line
// naming the file it came from. OUT must end in ".toml".
int comando_lavoro(contesto& c, int argc, char* argv[]);

// spinta strati FILE.toml [-o OUT.dat], or --toml NOME: the layer file of
// a job file (testo_strati_del_lavoro), as the menu's save writes it and
// the menu loads it. OUT may not end in ".toml".
int comando_strati(contesto& c, int argc, char* argv[]);

#endif  // SPINTA_CONSOLE_CONVERSIONI_H_
