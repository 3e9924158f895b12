#ifndef SPINTA_FOGLIO_RICHIESTA_H_
#define SPINTA_FOGLIO_RICHIESTA_H_

#include <sys/types.h>

#include <optional>
#include <string>
#include <variant>

#include "model/lavoro.h"

// The command line of spinta-foglio (console/foglio_esterno.h gives the
// form spinta writes), read as from anyone: each option at most once (but
// --nome), every number whole and in its range, so that no argument can
// crash the writer.
//   --uscita PERCORSO   the file to write, required
//   --programma P, --data AAAA-MM-GG, --file NOME, --titolo T   texts
//   --creato SECONDI    the creation time: decimal digits, up to the end of
//                       the year 9999 (the four digits of a date); without
//                       it, now
//   --luogo L, --committente C, --progettista P   texts of the heading
//   --ntc
//   --sovraccarico-permanente   the surcharge is permanent (G2), not variable
//   --pi-esatto, --fessure-piene   the computation options (model/lavoro.h)
//   --sovraccarico Q    a job file's declared surcharge, >= 0, in place of
//                       the one derived from layer 1
//   --muro A,T,SB,P,TL,SF,G,I,FV   the wall: altezza, spessore_testa,
//                       spessore_base, punta, tallone, spessore_fondazione,
//                       gamma_cls, interramento, falda_valle
//   --fondazione G,GS,C,PHI,D,A   its foundation soil: gamma, gamma_saturo,
//                       c, phi, attrito_base, adesione
//                       the two given together, each a word of numbers
//                       separated by commas, "-" for an absent interramento,
//                       falda_valle, gamma_saturo or attrito_base, read as
//                       relazione/opzioni_muro.h writes them and held in the
//                       ranges of model/muro.h; with them the request has
//                       the wall, and its layers must reach the wall's H
//   --falda Z, --psi2-dichiarato P, --pesi-dichiarati G,GS;..., --nome N
//   (once per record), --dalla-riga W,...   the rest of a job's declarations
//                       (lavoro::dichiarato), as relazione/opzioni_lavoro.h
//                       writes them; only with --sovraccarico, which marks a
//                       job; the choices --dalla-riga names must be the ones
//                       the other options make
//   --sisma-dal-file, --psi2-dal-file   the seismic data, psi2, came from a
//                       job file (the documents say so)
//   the seismic options of relazione/opzioni_sismiche.h, read and checked
//                       by leggi_opzioni_sismiche as spinta reads them
//   --genitore PID      the process that starts the writer: when it is no
//                       longer its parent, the writer stops at once

// The path to write and the request, whose layers come on standard input.
struct richiesta {
  std::string uscita;
  lavoro chiesto;                     // sezioni.sisma given the seismic options
  bool creato_dato = false;           // false: chiesto.id.istante is to be now
  std::optional<float> sovraccarico;  // --sovraccarico
  std::optional<pid_t> genitore;
};

// The request of argv, or why it is not one, in one line.
std::variant<richiesta, std::string> leggi_richiesta(int argc, char* argv[]);

// The last second of the year 9999, 9999-12-31T23:59:59Z: the latest
// creation time that a date of four digits holds.
inline constexpr long long ultimo_istante = 253402300799;

#endif  // SPINTA_FOGLIO_RICHIESTA_H_
