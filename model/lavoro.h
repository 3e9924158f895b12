#ifndef SPINTA_MODEL_LAVORO_H_
#define SPINTA_MODEL_LAVORO_H_

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/combinazione_sismica.h"
#include "model/fattori.h"
#include "model/identificazione.h"
#include "model/muro.h"
#include "model/opzioni_calcolo.h"
#include "model/pressione.h"
#include "model/stratigrafia.h"

// One request for documents, built once where a command has read and
// checked its input: what identifies them, the layer set they are drawn
// from, and the sections asked for beyond the characteristic ones. Plain
// data, so that every room that takes part in a document can hold it; what
// a later input declares (the surcharge's nature, the water table, the site,
// the options, the wall) belongs here beside the layer set.

// The sections after the characteristic results.
struct sezioni_richieste {
  bool ntc = false;                   // the design values under NTC 2018
  std::optional<dati_sismici> sisma;  // the seismic thrust
};

// Where a value of a job came from.
enum class fonte_dato { file, riga_di_comando };

// One record of a job's layer set, with the unit weights its job file
// declares for the layer it is (a piece of).
struct strato_del_lavoro {
  std::string nome;  // the record's name, made safe to show
  // Above the water table; empty for a layer declared under it.
  std::optional<float> gamma;
  // Below it; for a layer declared under the water table its gamma, empty
  // when not declared.
  std::optional<float> gamma_saturo;
};

// What a job file declares beyond the layer set it gives, as its documents
// show it.
struct dati_del_lavoro {
  float sovraccarico = 0;      // kPa, as declared (0 without [sovraccarico])
  std::optional<double> psi2;  // of a variable surcharge, when given; empty: 1
  fonte_dato fonte_psi2 = fonte_dato::file;
  std::optional<float> falda;             // the water table's depth, m; empty when none is given
  std::vector<strato_del_lavoro> strati;  // one per record, in the same order
  // Where the title, the design section, the seismic data, pi and the
  // cracks' water came from.
  fonte_dato fonte_titolo = fonte_dato::file;
  fonte_dato fonte_ntc = fonte_dato::file;
  fonte_dato fonte_sisma = fonte_dato::file;
  fonte_dato fonte_pi = fonte_dato::file;
  fonte_dato fonte_fessure = fonte_dato::file;
};

struct lavoro {
  identificazione id;
  stratigrafia strati;
  sezioni_richieste sezioni;
  opzioni_di_calcolo calcolo;
  // The surcharge's nature, for its factors; a layer file's is variable.
  natura_carico natura_sovraccarico = natura_carico::variabile;
  std::optional<muro_del_lavoro> muro;
  // A job file's declarations; empty for a layer file.
  std::optional<dati_del_lavoro> dichiarato;
};

// The request of a layer set with the options' defaults and no wall.
inline lavoro lavoro_di(identificazione id, stratigrafia strati, sezioni_richieste sezioni = {}) {
  lavoro l;
  l.id = std::move(id);
  l.strati = std::move(strati);
  l.sezioni = std::move(sezioni);
  return l;
}

#endif  // SPINTA_MODEL_LAVORO_H_
