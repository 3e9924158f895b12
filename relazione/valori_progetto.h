#ifndef SPINTA_RELAZIONE_VALORI_PROGETTO_H_
#define SPINTA_RELAZIONE_VALORI_PROGETTO_H_

#include <array>
#include <span>
#include <string>
#include <vector>

#include "model/progetto.h"
#include "model/terreno.h"
#include "relazione/sezioni.h"

// The report's design values under NTC 2018: the three combinations of
// combinazioni_ntc, as calcola_progetto gives them.

// strati: the characteristic layers, layer 1 first, without the surcharge
// slot, computed under sovraccarico (0 for a derived surcharge within its
// tolerance of 0); at most massimo_strati.
std::array<spinta_di_progetto, 3> calcola_valori_di_progetto(std::span<const terreno> strati,
                                                             float sovraccarico);

// The section "Valori di progetto (NTC 2018)", UTF-8 with "\n" line ends,
// ending with a line end: the factors, the rule, the M2 design parameters of
// each layer beside its characteristic ones, per combination its three
// design parts, S_d, its height and M_d, and what each combination serves.
// progetto: calcola_valori_di_progetto of strati.
std::string sezione_valori_di_progetto(std::span<const terreno> strati,
                                       const std::array<spinta_di_progetto, 3>& progetto);

// The CSV lines of the section, one "combinazione" line per combination, in
// the order of combinazioni_ntc: the five factors, the three design parts,
// S_d, its height (none when undefined) and M_d, each in the shortest text
// that reads back as the same double.
std::vector<riga_csv_sezione> righe_csv_valori_di_progetto(
    const std::array<spinta_di_progetto, 3>& progetto);

#endif  // SPINTA_RELAZIONE_VALORI_PROGETTO_H_
