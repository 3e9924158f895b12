#ifndef SPINTA_RELAZIONE_DATI_LAVORO_H_
#define SPINTA_RELAZIONE_DATI_LAVORO_H_

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/lavoro.h"

// What the "Dati" section of a job's report says of its declarations
// (l.dichiarato, which these take as given): the surcharge as declared, the
// water table, each record's declared unit weights, and where each choice of
// the calculation came from.

// The label and value lines about the surcharge and the water table, in
// place of the layer file's line on the surcharge: "Sovraccarico q" (value
// and nature), "Coefficiente ψ2" (its value and source, or why it is 1),
// "Falda".
std::vector<std::pair<std::string, std::string>> voci_dichiarate(const lavoro& l);

// The heads of the table of the declared unit weights, their unit, and the
// table's legend, lines ended by "\n".
inline constexpr std::string_view teste_pesi_dichiarati[] = {"strato", "nome", "γ", "γ_sat"};
inline constexpr std::string_view unita_pesi_dichiarati = "kN/m³";
inline constexpr std::string_view legenda_pesi_dichiarati =
    "γ, γ_sat: pesi di volume dichiarati per lo strato sopra e sotto la falda; la\n"
    "tabella sopra dà quello usato\n";

// The table of each record's name and the unit weights declared for its
// layer above and below the water table ("-" where none is), with its
// legend.
std::string pesi_dichiarati(const dati_del_lavoro& d);

// "Origine dei dati:" and a line each for the title (when there is one), the
// design section, the seismic data, pi and the cracks: its value and whether
// the job file or the command line gave it.
std::string origine_dei_dati(const lavoro& l);

// The heading of that list, without its colon, and its lines: each choice
// and where it came from.
inline constexpr std::string_view titolo_origine_dei_dati = "Origine dei dati";
std::vector<std::pair<std::string, std::string>> voci_origine_dei_dati(const lavoro& l);

#endif  // SPINTA_RELAZIONE_DATI_LAVORO_H_
