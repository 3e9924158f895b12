#ifndef SPINTA_RELAZIONE_COLONNE_H_
#define SPINTA_RELAZIONE_COLONNE_H_

#include <optional>
#include <span>
#include <string_view>

#include "model/parti.h"
#include "model/terreno.h"

// The columns of a layer's figures, as the report's tables show them and the
// CSV writes them: one table, so that a column is added in one place.

// One layer: its data and results as the layer file holds them, and what the
// thrust taken apart gives it.
struct riga_strato {
  const terreno& dati;
  const parte_strato& parte;
};

enum class faccia { tetto, fondo };

// A column's decimals in the report, or a flag shown as "sì" / "no".
inline constexpr int si_no = -1;

struct colonna {
  std::string_view nome;          // what the report's tables find it by
  std::string_view intestazione;  // over the report's column
  std::string_view unita;         // under the header, in brackets; empty for none
  // Plain ASCII: the CSV's name and unit, written nome_csv[unita_csv], or
  // nome_csv alone without a unit; an empty nome_csv: no CSV column.
  std::string_view nome_csv;
  std::string_view unita_csv;
  int decimali;      // in the report, or si_no
  bool memorizzata;  // a float of the layer file, as opposed to a figure computed in double
  // One value at the layer's top and one at its bottom: two lines of the
  // report's table, two CSV columns nome_csv_top and nome_csv_bottom.
  bool per_faccia;
  // The layer's value at the face (ignored when not per_faccia); empty where
  // the layer has none (no crack, no point of application).
  std::optional<double> (*valore)(const riga_strato&, faccia);
};

// Every column, in the order of the CSV.
std::span<const colonna> colonne();

// The column named nome; throws std::out_of_range for a name that is none.
const colonna& colonna_di(std::string_view nome);

#endif  // SPINTA_RELAZIONE_COLONNE_H_
