#ifndef SPINTA_CONSOLE_LAVORO_CARICATO_H_
#define SPINTA_CONSOLE_LAVORO_CARICATO_H_

#include <optional>
#include <string>

#include "console/comandi_comuni.h"
#include "model/lavoro.h"

// The request of a document command, built once from its input, a layer
// file or a job file, and the command line.

struct lavoro_caricato {
  lavoro l;
  // The layer set as a layer file's text: the file read, or for a job file
  // its layers with every value exact (testo_strati_per_il_foglio). The
  // workbook's writer gets it.
  std::string testo_strati;
};

// Reads and checks a.file[0] as a.di_lavoro says and builds its request.
// A layer file: the sections that --ntc and the seismic options ask for,
// the title of --titolo, the documents' check of its records. A job file:
// its declarations (lavoro_del_file), with the command line's values in
// place of the file's: --titolo for titolo, --ntc for ntc, the seismic
// options of a route for the whole [sisma], --psi2 for psi2 (with the
// file's [sisma] when no route is given), each noted as given on the
// command line. A failure is reported and gives an empty result with
// esito set: esito_uso for a usage error, esito_fallito for a file's.
std::optional<lavoro_caricato> carica_lavoro(contesto& c, const argomenti& a, int& esito);

// The job file of a.file[0] read, checked and mapped as carica_lavoro maps
// it, without the command line's values: for spinta strati.
std::optional<lavoro> leggi_file_di_lavoro(contesto& c, const std::string& nome);

#endif  // SPINTA_CONSOLE_LAVORO_CARICATO_H_
