#ifndef SPINTA_MODEL_IDENTIFICAZIONE_H_
#define SPINTA_MODEL_IDENTIFICAZIONE_H_

#include <ctime>
#include <string>

// Where the work is, for whom and by whom, as a job file declares them;
// each empty when not given.
struct dati_opera {
  std::string luogo;
  std::string committente;
  std::string progettista;
};

// What identifies a document: the program that made it, when, for which work
// and from which input file. Every text is as it is to be shown: the caller
// has already made the title and the file name safe to show.
struct identificazione {
  std::string programma;    // name and version, "spinta 1.0"
  std::string data;         // the date of the run, AAAA-MM-GG in UTC
  std::string titolo;       // the title of the work; empty when none was given
  std::string file;         // the layer file, "standard input" for "-"
  std::time_t istante = 0;  // the moment of the run, seconds since the epoch; data is its day
  dati_opera opera = {};
};

#endif  // SPINTA_MODEL_IDENTIFICAZIONE_H_
