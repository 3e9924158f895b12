#ifndef SPINTA_RELAZIONE_OPZIONI_SISMICHE_H_
#define SPINTA_RELAZIONE_OPZIONI_SISMICHE_H_

#include <getopt.h>

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "model/combinazione_sismica.h"
#include "model/sito.h"

// The command-line options of the seismic thrust, one table for spinta's
// commands and for spinta-foglio, which is handed them in the normalized
// form of argomenti_sismici and reads them back with the same reader into
// the request's dati_sismici (model/combinazione_sismica.h).

enum : int {
  opzione_kh = 2000,
  opzione_kv,
  opzione_kh_ribaltamento,
  opzione_kv_ribaltamento,
  opzione_psi2,
  opzione_ag,
  opzione_f0,
  opzione_suolo,
  opzione_topografia,
  opzione_stato,
  opzione_st,
  opzione_vn,
  opzione_classe_uso,
};

// Every one takes a value.
inline constexpr std::array<option, 13> opzioni_sismiche{{
    {"kh", required_argument, nullptr, opzione_kh},
    {"kv", required_argument, nullptr, opzione_kv},
    {"kh-ribaltamento", required_argument, nullptr, opzione_kh_ribaltamento},
    {"kv-ribaltamento", required_argument, nullptr, opzione_kv_ribaltamento},
    {"psi2", required_argument, nullptr, opzione_psi2},
    {"ag", required_argument, nullptr, opzione_ag},
    {"f0", required_argument, nullptr, opzione_f0},
    {"suolo", required_argument, nullptr, opzione_suolo},
    {"topografia", required_argument, nullptr, opzione_topografia},
    {"stato", required_argument, nullptr, opzione_stato},
    {"st", required_argument, nullptr, opzione_st},
    {"vn", required_argument, nullptr, opzione_vn},
    {"classe-uso", required_argument, nullptr, opzione_classe_uso},
}};

// The names of the categories, the limit states and the use classes as the
// options take them and the documents show them, in the order of their
// enumerations.
inline constexpr std::array<std::string_view, 5> nomi_sottosuolo{{"A", "B", "C", "D", "E"}};
inline constexpr std::array<std::string_view, 4> nomi_topografia{{"T1", "T2", "T3", "T4"}};
inline constexpr std::array<std::string_view, 2> nomi_stato{{"SLV", "SLD"}};
inline constexpr std::array<std::string_view, 4> nomi_classe_uso{{"I", "II", "III", "IV"}};

// The name of e in one of the tables above.
template <typename E, std::size_t N>
std::string nome_di(E e, const std::array<std::string_view, N>& nomi) {
  return std::string(nomi[static_cast<std::size_t>(e)]);
}

// proprie, then opzioni_sismiche, then the all-zero entry that ends a
// table of getopt_long.
std::vector<option> con_opzioni_sismiche(std::span<const option> proprie);

// Whether codice is the value of an option of opzioni_sismiche.
bool opzione_sismica(int codice);

// The option of opzioni_sismiche whose value is codice as typed: "--kh".
std::string nome_opzione_sismica(int codice);

// One seismic option as getopt_long found it: its value (codice) and its
// argument.
struct opzione_data {
  int codice = 0;
  std::string valore;
};

// The seismic data that date ask for, in the order given (of an option
// given twice the last counts): empty when none is given; or the message
// of a usage error (errore not empty), without the program's prefix:
//   --kh KH [--kv KV] [--kh-ribaltamento KH [--kv-ribaltamento KV]], or
//   --ag AG --f0 F0 --suolo A|B|C|D|E --topografia T1|T2|T3|T4 [--stato
//   SLV|SLD] [--st ST] [--vn VN --classe-uso I|II|III|IV], the two routes
//   not mixed; [--psi2 PSI] with either.
// Each number is read by numero_nell_intervallo, ST held between 1 and the
// crest value of its category.
struct lettura_sismica {
  std::optional<dati_sismici> dati;
  std::string errore;
};
lettura_sismica leggi_opzioni_sismiche(std::span<const opzione_data> date);

// d as the options that leggi_opzioni_sismiche reads back as d: each number
// in the shortest text that reads back as the same double, the optional
// ones only when given.
std::vector<std::string> argomenti_sismici(const dati_sismici& d);

// Where the value of a numeric option may lie.
struct intervallo {
  std::optional<double> minimo;
  bool minimo_escluso = false;
  std::optional<double> massimo;
  bool massimo_escluso = false;
};

// The value of opzione (as "--kh"), read by numero_di_opzione, a negative
// zero made 0, when it lies in i; otherwise the usage error's message that
// names the option and the value as mostrabile shows it (a value written
// as a number but too large for a float is out of range, not "non
// numerico").
std::variant<double, std::string> numero_nell_intervallo(std::string_view opzione,
                                                         const std::string& valore,
                                                         const intervallo& i);

#endif  // SPINTA_RELAZIONE_OPZIONI_SISMICHE_H_
