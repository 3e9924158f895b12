#ifndef SPINTA_FILES_LAVORO_DEL_FILE_H_
#define SPINTA_FILES_LAVORO_DEL_FILE_H_

#include <span>
#include <string>
#include <string_view>

#include "files/file_lavoro.h"
#include "model/lavoro.h"

// From a job file as read to the request its documents are made from.

// The request of d, a job that leggi_lavoro accepted, with id's program,
// date, moment and file and d's identification (made safe to show): the
// layers cut at the water table (taglia_alla_falda) and computed by
// calcola's rule under the declared surcharge with the job's pi, with 3.14
// each result then held as the six decimals of a layer file hold it, so
// that the job's documents are those of the layer file spinta strati writes
// from it (with pi itself they stay as computed); the surcharge's nature; the design section as
// [calcolo] ntc asks; [sisma] as dati_sismici, kv 0.5 kh where not given, psi2 the declared one of
// a variable load (1, and not given, when absent or for a permanent load, which the seismic
// combination takes in full); pi and the cracks' water from [calcolo]; and the declarations in
// l.dichiarato, every source the file.
lavoro lavoro_del_file(const lavoro_dichiarato& d, identificazione id);

// The layer file of the request l of a job: its records, with the results
// computed again as the menu computes them (pi 3.14, whatever the job's),
// under l's surcharge, in the text that the menu's save writes; the menu
// and every layer-file document then agree with it.
std::string testo_strati_del_lavoro(const lavoro& l);

// The layers of the request l of a job for the workbook's writer, which
// checks them as a layer file's and computes them again with l's pi: every
// value exact (testo_file_strati_esatto), the results those of l with pi
// 3.14, else computed again with 3.14 from the same data, as the writer's
// check wants them.
std::string testo_strati_per_il_foglio(const lavoro& l);

// The job file of a layer file's records strati (layer 1 first) under
// their derived surcharge sovraccarico, as spinta lavoro writes it: the
// comment line "# " commento, [sovraccarico] with the value as a variable
// load, one [[strato]] per record with spessore, gamma, c, phi and
// sotto_falda = true where the record is under the water table, and
// [calcolo] pi = "3.14", so that its documents are the layer file's. Every
// number in the shortest text that reads back as the same float; commento
// is one line, safe to show.
std::string testo_lavoro_di_strati(std::span<const terreno> strati, float sovraccarico,
                                   std::string_view commento);

#endif  // SPINTA_FILES_LAVORO_DEL_FILE_H_
