#ifndef SPINTA_FILES_FILE_LAVORO_H_
#define SPINTA_FILES_FILE_LAVORO_H_

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "model/fattori.h"
#include "model/muro.h"
#include "model/pressione.h"
#include "model/sito.h"
#include "model/taglio_falda.h"

// A job file: the data of one wall's calculation as the engineer declares
// them, in TOML 1.0, with Italian keys in the documents' units (m, kN/m³,
// kPa, degrees). No results: they are computed from these data. Every
// real-valued key takes a TOML integer too. A layer's numbers, the wall's
// and the surcharge's are stored as floats, as a layer file's; the others
// (psi2, the site's and the seismic coefficients) as the double toml++ reads
// the decimal as, so that kh = 0.0992 is 0.0992 in every document.

// [identificazione]: every key optional, empty when absent; each at most
// massimo_caratteri_identificazione characters as a document shows it.
inline constexpr std::size_t massimo_caratteri_identificazione = 4096;
struct dati_identificazione {
  std::string titolo;
  std::string luogo;
  std::string committente;
  std::string progettista;
};

// [sovraccarico]: uniform and unlimited on the ground surface. Without the
// table there is none.
struct dati_sovraccarico {
  float valore = 0;  // kPa, >= 0
  natura_carico tipo = natura_carico::variabile;
  // In [0, 1], for a variable load only; absent, the load is taken in full
  // (1), and a document says so.
  std::optional<double> psi2;
};

// [[strato]], from the top down.
struct strato_lavoro {
  std::string nome;  // empty when absent
  // spessore, gamma, gamma_saturo, c, phi and sotto_falda.
  strato_dichiarato dati;
};

// [sisma] by the site (model/sito.h's sito): the seismic coefficients are
// worked out from it. ag in (0, 2], f0 in [1, 5], stato SLV when absent, st
// between 1 and the crest value of its category (absent, the crest value),
// vn in [10, 1000] with classe_uso, both or neither; the site's kh and
// kh,rib below 1.

// [sisma] by the coefficients, each in [0, 1).
struct sisma_dai_coefficienti {
  double kh = 0;
  std::optional<double> kv;  // absent, 0.5 kh
  // The overturning case; kv_ribaltamento only with kh_ribaltamento.
  std::optional<double> kh_ribaltamento;
  std::optional<double> kv_ribaltamento;
};

// [calcolo]
struct opzioni_calcolo {
  bool ntc = false;                    // the design section
  pi_greco pi = pi_greco::esatto;      // "esatto" (the default) or "3.14"
  bool fessure_piene_d_acqua = false;  // "piene d'acqua", or "asciutte" (the default)
};

// What a job file declares, key by key, as the engineer wrote it. It is not
// the request for documents (model/lavoro.h's lavoro, which holds a layer set
// with its results): a later step maps these data into one, cutting the
// layers at the water table and computing them.
struct lavoro_dichiarato {
  dati_identificazione identificazione;
  std::optional<dati_sovraccarico> sovraccarico;
  std::optional<float> falda;         // [falda] profondita: m below the ground surface, >= 0
  std::vector<strato_lavoro> strati;  // at least one, at most massimo_strati
  std::optional<std::variant<sito, sisma_dai_coefficienti>> sisma;
  opzioni_calcolo calcolo;
  // [muro] and [fondazione], the wall and the soil under its footing: both
  // or neither. The optional keys stay empty when absent (interramento,
  // falda_valle, gamma_saturo, attrito_base), or take their defaults
  // (gamma_cls 25, adesione 0).
  std::optional<muro_del_lavoro> muro;
};

// Where a job file is wrong and why.
struct errore_lavoro {
  std::string file;  // the name given to leggi_lavoro
  int riga = 0;      // from 1; 0 when the fault has no place in the text
  int colonna = 0;   // from 1
  std::string motivo;

  // "FILE:RIGA:COLONNA: MOTIVO", or "FILE: MOTIVO" without a place.
  std::string messaggio() const;
};

struct lavoro_letto {
  lavoro_dichiarato dati;  // when !errore
  std::optional<errore_lavoro> errore;
};

// The job file of testo; nome is only for the messages, as the caller shows
// it. A text longer than dimensione_massima_file is refused unread, and a
// TOML syntax error is answered with toml++'s words after Italian ones.
// Otherwise every fault of the text is found and the first in the text of
// the first kind is the answer: first the shape (an unknown table or key,
// named; a value of the wrong type), then the content (a missing required
// key, a value out of its range, keys that exclude each other), then, the
// text being sound, the cut at the water table (a layer below it without
// gamma_saturo, or more than massimo_strati records). Names and words from
// the text are quoted in a message as TOML basic strings, their control
// characters escaped, so that a message is safe on a terminal.
lavoro_letto leggi_lavoro(std::string_view testo, std::string_view nome);

// The refusal of a job whose layers stop above the wall's virtual back
// (strati_al_dorso): both depths, as the floats compared. Without a place:
// it is the layers and the wall together that disagree.
std::string motivo_strati_corti(const strati_insufficienti& corti);

// The declared layers of a job, for taglia_alla_falda.
std::vector<strato_dichiarato> strati_dichiarati(const lavoro_dichiarato& dichiarato);

// The name of a record in the documents: its layer's name ("strato N" for
// one without, N from 1), followed by " (sopra falda)" or " (sotto falda)"
// for the pieces of a cut layer. origine is one of taglia_alla_falda's for
// the layers of dichiarato.
std::string nome_del_record(const lavoro_dichiarato& dichiarato, const origine_strato& origine);

#endif  // SPINTA_FILES_FILE_LAVORO_H_
