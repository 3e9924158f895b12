#ifndef SPINTA_MODEL_LAVORO_H_
#define SPINTA_MODEL_LAVORO_H_

#include <optional>
#include <utility>

#include "model/combinazione_sismica.h"
#include "model/fattori.h"
#include "model/identificazione.h"
#include "model/muro.h"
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

// How every figure of a request is computed: the value of pi that converts
// each angle, and whether the tension cracks are taken dry or full of water.
// A layer file's documents keep 3.14, the value its stored results were
// computed with.
struct opzioni_di_calcolo {
  pi_greco pi = pi_greco::tre_e_quattordici;
  bool fessure_piene = false;
};

struct lavoro {
  identificazione id;
  stratigrafia strati;
  sezioni_richieste sezioni;
  opzioni_di_calcolo calcolo;
  // The surcharge's nature, for its factors; a layer file's is variable.
  natura_carico natura_sovraccarico = natura_carico::variabile;
  std::optional<muro_del_lavoro> muro;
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
