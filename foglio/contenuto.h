#ifndef SPINTA_FOGLIO_CONTENUTO_H_
#define SPINTA_FOGLIO_CONTENUTO_H_

#include <cstddef>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/lavoro.h"
#include "relazione/relazione.h"

// What the workbook of `spinta relazione --xlsx` holds, cell by cell, worked
// out apart from the library that writes the file.

// How a cell looks: its font and its number format.
enum class aspetto {
  testo,                  // plain text
  titolo,                 // bold, over the empty cells beside it: a heading, a label
  intestazione,           // bold, the head of a column or of a row
  nota,                   // plain, over the empty cells beside it: a legend's line
  intero,                 // 0
  generale,               // as few digits as give the number back: coefficients as given
  pressione,              // 0.00: pressures, unit weights, cohesions, angles, thrusts, moments,
                          // partial factors
  profondita,             // 0.000: depths, thicknesses, heights
  coefficiente,           // 0.0000: ka
  profondita_o_trattino,  // 0.000, and "-" for 0: what a layer may not have (z0, y)
  pressione_o_trattino,   // 0.00, and "-" for 0: the moment of a layer without a thrust
  altezza_risultante,     // 0.000, and "non definita" for 0
};

// How a look is written, one entry per look in the order of aspetto.
struct formato_aspetto {
  aspetto a;
  // The spreadsheet's number format, whose third section is what a 0 shows;
  // nullptr for text and for the General format.
  const char* numeri;
  int decimali;       // that a number of the look shows; 0 for text and General
  bool grassetto;     // bold
  bool trabocca;      // its text runs over the empty cells beside it, taking no width
  bool non_definita;  // it may show "non definita", which the column must hold
};

inline constexpr formato_aspetto formati_aspetto[] = {
    {aspetto::testo, nullptr, 0, false, false, false},
    {aspetto::titolo, nullptr, 0, true, true, false},
    {aspetto::intestazione, nullptr, 0, true, false, false},
    {aspetto::nota, nullptr, 0, false, true, false},
    {aspetto::intero, "0", 0, false, false, false},
    {aspetto::generale, nullptr, 0, false, false, false},
    {aspetto::pressione, "0.00", 2, false, false, false},
    {aspetto::profondita, "0.000", 3, false, false, false},
    {aspetto::coefficiente, "0.0000", 4, false, false, false},
    {aspetto::profondita_o_trattino, "0.000;-0.000;\"-\"", 3, false, false, false},
    {aspetto::pressione_o_trattino, "0.00;-0.00;\"-\"", 2, false, false, false},
    {aspetto::altezza_risultante, "0.000;-0.000;\"non definita\"", 3, false, false, true},
};

constexpr bool formati_in_ordine() {
  for (std::size_t k = 0; k < std::size(formati_aspetto); ++k)
    if (static_cast<std::size_t>(formati_aspetto[k].a) != k) return false;
  return std::size(formati_aspetto) == static_cast<std::size_t>(aspetto::altezza_risultante) + 1;
}
static_assert(formati_in_ordine());

inline constexpr const formato_aspetto& formato_di(aspetto a) {
  return formati_aspetto[static_cast<std::size_t>(a)];
}

enum class genere_cella { testo, numero, formula };

struct cella {
  int riga = 0;     // from 0
  int colonna = 0;  // from 0
  genere_cella genere = genere_cella::testo;
  std::string testo;  // the text, or the formula with its leading "="
  double numero = 0;  // the number, or the formula's result as the program computes it
  aspetto stile = aspetto::testo;
  // A paragraph: a text merged over columns colonna to fine_unione of its
  // row, wrapped, the row as high as its lines (linee); -1: a plain cell.
  int fine_unione = -1;
  int linee = 1;
};

struct foglio {
  std::string nome;
  std::vector<cella> celle;
  int righe_bloccate = 0;         // the head rows that stay in view
  int colonne_bloccate = 0;       // the head columns that stay in view
  std::vector<double> larghezze;  // of columns 0, 1, ... in characters
  // The first and last rows printed again at the top of every page: the
  // heads of the sheet's table.
  std::optional<std::pair<int, int>> righe_ripetute;
};

// A name of the workbook for a cell, which formulas use in its place.
struct nome_definito {
  std::string nome;
  std::string cella;  // Sheet!$A$1
};

struct cartella {
  std::string titolo;  // the document's title
  std::vector<foglio> fogli;
  std::vector<nome_definito> nomi;
  // Every printed page's header and footer, in the spreadsheet's codes.
  std::string testata;
  std::string piede;
};

// The most a page's header or footer holds, in bytes of its codes.
inline constexpr std::size_t massimo_testata = 255;

// The page header that centres titolo: "&C" and the title, each "&" written
// "&&" so that it prints as itself, cut at a whole character (and never
// inside an "&&") to hold in massimo_testata.
std::string testata_di_pagina(std::string_view titolo);

// The page footer: the page's number and how many pages there are.
inline constexpr std::string_view piede_di_pagina = "&CPagina &P di &N";

// The workbook of the request l (its layers with their stored results and
// the surcharge derived from layer 1, already checked), headed by l.id, laid
// out from f, the figures of its report (figure_della_relazione), in the report's words and with
// the columns of its tables (relazione/colonne.h):
//   "Dati"    the report's heading and its "Dati": the surcharge and how it
//             was obtained, the number of layers, the height of the retained
//             soil, the layers' data and their legend; for a job, its
//             declarations as foglio/dati_lavoro.h lays them out, in place of
//             the surcharge's line and after the legend;
//   "Strati"  the height of the retained soil, a SUM of the thicknesses,
//             the surcharge q and pi (the cell named nome_pi, with the
//             request's value); then the live table of foglio/rankine.h: a
//             row per layer with its inputs as plain cells and every result
//             of the report's tables as a formula over them, then the
//             columns of the same layers under no surcharge; SUM totals, the
//             resultant's height, "non definita" when the total is not
//             positive, and the legend;
//   "Spinta"  the report's "Spinta sul muro": the parts of the soil, of the
//             surcharge and of the water, S(0) - Sw, S(q) - S(0) and Sw with
//             their moments, the total S with its height and moment, all
//             formulas over "Strati", the legend, S(0), the resultant's
//             height and the overturning moment;
// and those of the sections l asks for, after them:
//   "NTC 2018"  the report's "Valori di progetto (NTC 2018)": the partial
//             factors of both combinations and the checks with their gamma_R,
//             each layer's design parameters as formulas over the inputs of
//             "Strati" and the factors, per way of §6.2.4.1 the live table
//             of its design layers, the parts of the thrust with their
//             moments over it, S_d and M_d as formulas over the parts and
//             A1's factors, the height of S_d as their quotient; its
//             sentences, the larger thrust among them;
//   "Sisma"   the report's "Spinta sismica": the table of the seismic
//             action, from the site its derivation with SS, amax, kh, kv
//             (and the overturning case's beta_m, kh, kv, and VR and TR)
//             as formulas over the site's cells; psi2, psi2 q and the
//             height of the retained soil (formulas over "Strati"); the
//             factors and the rule; the live table of the layers under
//             psi2 q; then per case per layer phi*, theta and K_AE in both
//             directions, the seismic pressures and thrust of each layer,
//             per direction S, M and S_E, Delta S = S_E - S, M_E = M +
//             Delta S H / 2 and the height M_E / S_E, all formulas,
//             "nessun equilibrio" for a direction without one, and the
//             outcome of the directions.
//   "Muro"    when the request has a wall whose layers reach H, the report's
//             "Verifiche del muro (NTC 2018)" as foglio/muro.h lays it out.
//   "Muro sisma"  with the wall's seismic checks, the report's "Combinazione
//             sismica" as foglio/muro_sisma.h lays it out.
// Every sheet prints on A4 landscape, one page wide, under testata and over
// piede; the heads of the tables of "Dati" and "Strati" print on every page.
// Every formula carries its result as the program computes it. Formulas are
// in the spreadsheet's own English syntax, commas between arguments.
cartella componi_cartella(const lavoro& l, const figure_relazione& f);

#endif  // SPINTA_FOGLIO_CONTENUTO_H_
