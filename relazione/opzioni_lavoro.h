#ifndef SPINTA_RELAZIONE_OPZIONI_LAVORO_H_
#define SPINTA_RELAZIONE_OPZIONI_LAVORO_H_

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "model/lavoro.h"

// What a job file declares beyond its surcharge (lavoro::dichiarato), as the
// options that spinta hands the workbook's writer (foglio/richiesta.h):
//   --falda Z             the water table's depth, when declared
//   --psi2-dichiarato P   the surcharge's psi2, when declared
//   --pesi-dichiarati G,GS;G,GS;...   each record's gamma and gamma_saturo,
//                         records separated by ";", "-" for an absent one
//   --nome N              each record's name, one option per record in the
//                         order of --pesi-dichiarati, so that a name needs no
//                         quoting however it is written
//   --dalla-riga W,W,...  the choices the command line made, among titolo,
//                         ntc, sisma, psi2, pi, fessure; absent: the file made
//                         them all
// each number in the shortest text that reads back as the same float.

inline constexpr std::string_view opzione_falda = "--falda";
inline constexpr std::string_view opzione_psi2_dichiarato = "--psi2-dichiarato";
inline constexpr std::string_view opzione_pesi_dichiarati = "--pesi-dichiarati";
inline constexpr std::string_view opzione_nome = "--nome";
inline constexpr std::string_view opzione_dalla_riga = "--dalla-riga";

// The arguments of d, the declarations of a job.
std::vector<std::string> argomenti_dichiarati(const dati_del_lavoro& d);

// One record's declared gamma and gamma_saturo.
struct pesi_record {
  std::optional<float> gamma, gamma_saturo;
};

// The records of the value of --pesi-dichiarati, or why it is not one: each
// number as float_di_opzione reads it, and positive.
std::variant<std::vector<pesi_record>, std::string> pesi_dell_opzione(const std::string& valore);

// The choices of the command line in the value of --dalla-riga, marked in d;
// the word that is not one, or that comes twice, when there is one.
std::optional<std::string> fonti_dell_opzione(const std::string& valore, dati_del_lavoro& d);

#endif  // SPINTA_RELAZIONE_OPZIONI_LAVORO_H_
