#ifndef SPINTA_RELAZIONE_OPZIONI_MURO_H_
#define SPINTA_RELAZIONE_OPZIONI_MURO_H_

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "model/muro.h"

// A wall and its foundation soil as the values of two options, one word
// each, that spinta hands the workbook's writer (foglio/richiesta.h):
//   --muro altezza,spessore_testa,spessore_base,punta,tallone,
//          spessore_fondazione,gamma_cls,interramento,falda_valle
//   --fondazione gamma,gamma_saturo,c,phi,attrito_base,adesione
// the keys of model/muro.h in the order of its enumerations, each number in
// the shortest text that reads back as the same float, "-" for an optional
// value that is absent.

inline constexpr std::string_view opzione_muro = "--muro";
inline constexpr std::string_view opzione_fondazione = "--fondazione";

// w as the four arguments "--muro", its values, "--fondazione", its values.
std::vector<std::string> argomenti_muro(const muro_del_lavoro& w);

// The wall of the value of --muro, or why it is not one, in one line that
// names the option and, for a value out of its range (fuori_intervallo_muro),
// the key. Each number is read by float_di_opzione, a negative zero made 0.
std::variant<muro, std::string> muro_dell_opzione(const std::string& valore);

// The same for --fondazione, its values checked by
// fuori_intervallo_fondazione.
std::variant<fondazione, std::string> fondazione_dell_opzione(const std::string& valore);

#endif  // SPINTA_RELAZIONE_OPZIONI_MURO_H_
