#ifndef SPINTA_FOGLIO_COMPOSITORE_H_
#define SPINTA_FOGLIO_COMPOSITORE_H_

#include <string>
#include <string_view>

#include "foglio/contenuto.h"

// What the sheets of the workbook are put together with.

// Appends cells to a sheet.
struct compositore {
  foglio& f;

  void testo(int riga, int colonna, std::string_view t, aspetto a = aspetto::testo);
  // A figure, as the CSV writes it: valore_della_figura of v.
  void numero(int riga, int colonna, double v, aspetto a);
  // A value as the command line gave it, every digit typed.
  void dato(int riga, int colonna, double v, aspetto a);
  // formula with its leading "=", and its result as the program computes it,
  // as numero writes a figure.
  void formula(int riga, int colonna, std::string formula, double risultato, aspetto a);
  // A formula that names a value given, its result as dato writes that value.
  void formula_di_dato(int riga, int colonna, std::string formula, double risultato, aspetto a);
  // Each line of testo (lines ended by "\n") in a row of its own from riga
  // on, in column 0, looking a; an empty line leaves its row empty. The row
  // after the last.
  int note(int riga, std::string_view testo, aspetto a = aspetto::nota);
};

// A cell's A1 name, from 0-based row and column; with assoluto "$A$1".
std::string nome_cella(int riga, int colonna, bool assoluto = false);

// testo with its unit in brackets, as the report's heads carry it; testo
// alone for an empty unit.
std::string con_unita(std::string_view testo, std::string_view unita);

// The formula of the height above the base of a thrust in the cell spinta
// with its moment in the cell momento: their quotient, or "non definita"
// when the thrust is not positive.
std::string formula_altezza(const std::string& spinta, const std::string& momento);

// f with its columns as wide as what they show; text that runs over
// (aspetto::titolo, aspetto::nota) takes no width.
foglio finito(foglio f);

#endif  // SPINTA_FOGLIO_COMPOSITORE_H_
