#ifndef SPINTA_FOGLIO_CONTENUTO_H_
#define SPINTA_FOGLIO_CONTENUTO_H_

#include <span>
#include <string>
#include <vector>

#include "model/terreno.h"
#include "relazione/intestazione.h"

// What the workbook of `spinta relazione --xlsx` holds, cell by cell, worked
// out apart from the library that writes the file.

// How a cell looks: its font and its number format.
enum class aspetto {
  testo,                  // plain text
  titolo,                 // bold, the heading of a sheet
  intestazione,           // bold, the head of a column or of a row
  intero,                 // 0
  pressione,              // 0.00: pressures, unit weights, cohesions, angles, thrusts, moments
  profondita,             // 0.000: depths, thicknesses, heights
  coefficiente,           // 0.0000: ka
  profondita_o_trattino,  // 0.000, and "-" for 0: what a layer may not have (z0, y)
  pressione_o_trattino,   // 0.00, and "-" for 0: the moment of a layer without a thrust
  altezza_risultante,     // 0.000, and "non definita" for 0
};

// The decimals a number of that look shows; 0 for text.
int decimali(aspetto a);

enum class genere_cella { testo, numero, formula };

struct cella {
  int riga = 0;     // from 0
  int colonna = 0;  // from 0
  genere_cella genere = genere_cella::testo;
  std::string testo;  // the text, or the formula with its leading "="
  double numero = 0;  // the number, or the formula's result as the program computes it
  aspetto stile = aspetto::testo;
};

struct foglio {
  std::string nome;
  std::vector<cella> celle;
  int righe_bloccate = 0;         // the head rows that stay in view
  int colonne_bloccate = 0;       // the head columns that stay in view
  std::vector<double> larghezze;  // of columns 0, 1, ... in characters
};

struct cartella {
  std::string titolo;  // the document's title
  std::vector<foglio> fogli;
};

// The workbook of the layers strati (layer 1 first, with their stored
// results, already checked), headed by id:
//   "Dati"    the heading, the surcharge and the layers' inputs;
//   "Strati"  a row per layer with its depths, the stresses at its top and
//             bottom, ka, the pressures, the crack depth, the thrust and its
//             soil and water parts, its height above the base and its
//             moment; the crack depth, the thrust, the height and the moment
//             are formulas over the row's cells and the height of the soil,
//             with the thrust report's rule; then SUM totals and the
//             resultant's height, "non definita" when the total is not
//             positive;
//   "Spinta"  the total thrust, its height and moment, as formulas over
//             "Strati", and its parts of the soil, of the surcharge and of
//             the water as values (they come from computations again under
//             no surcharge, which the sheet does not hold).
// The surcharge is the one every document shows (sovraccarico_ricavato).
// Every formula carries its result as the program computes it. Formulas are
// in the spreadsheet's own English syntax, commas between arguments.
cartella componi_cartella(const identificazione& id, std::span<const terreno> strati);

#endif  // SPINTA_FOGLIO_CONTENUTO_H_
