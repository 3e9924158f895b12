#ifndef SPINTA_FOGLIO_RANKINE_H_
#define SPINTA_FOGLIO_RANKINE_H_

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foglio/compositore.h"
#include "model/parti.h"
#include "model/pressione.h"
#include "model/stratigrafia.h"
#include "relazione/colonne.h"

// The live table of the layers: a row per layer whose inputs (thickness, γ,
// c, φ and the water-table flag) are cells and whose every result is a
// formula over them, with the rule of calcola, of the thrust report and of
// the parts of the thrust; each formula carries the program's own result.

// The workbook's name for the cell of π, which every angle is converted
// with; it holds valore_decimale_di (model/pressione.h), the value the
// document states.
inline constexpr std::string_view nome_pi = "pi_greco";

// The legend of a sheet whose tables take the cracks full of water.
inline constexpr std::string_view legenda_fessure_come_valore =
    "Con le fessure piene d'acqua, l'acqua nelle fessure (W) è un valore calcolato dal\n"
    "programma, non una formula: i totali delle spinte e dei momenti la aggiungono alla\n"
    "somma degli strati come numero, e cambiando i dati quel numero non ricalcola.\n";

// What a column of the table holds besides the report's columns: what the
// parts of the thrust are worked out from.
enum class aggiunta {
  nessuna,          // a column of the report's tables
  momento_acqua,    // Mw, the moment of Sw about the base
  sigma_a_senza_q,  // σa of the same layers under no surcharge, at a face
  spinta_senza_q,   // the layer's thrust under no surcharge
  momento_senza_q,  // and its moment
};

// A column of the table: a column of the report's table, at one face for a
// per_faccia column, or one of the additions.
struct colonna_foglio {
  const colonna* c = nullptr;  // nullptr for an addition
  std::optional<faccia> f;
  aggiunta a = aggiunta::nessuna;
};

// The table's columns after the layer's number in column 0: the inputs, the
// stresses and pressures at the faces, the crack, the thrust, its parts and
// where it acts, then the additions.
std::vector<colonna_foglio> colonne_tabella();

// The table's column that shows key k (at face f), from 1.
int colonna_tabella(chiave_colonna k, std::optional<faccia> f = std::nullopt);
int colonna_tabella(aggiunta a, std::optional<faccia> f = std::nullopt);

// A column's head, with its unit.
std::string testa(const colonna_foglio& k);

// The look of a column of the report's table: its decimals; with trattino a
// 0 shows "-", as the report shows what a layer does not have.
aspetto aspetto_di(const colonna& c, bool trattino = false);

// One input of a layer: a plain number, or a formula (with its leading "=")
// over other cells, carrying the value the program took.
struct dato_di_ingresso {
  double valore = 0;
  std::string formula;  // empty: a plain number
};

// The inputs of one layer, in the order of the table's columns.
struct ingressi_strato {
  dato_di_ingresso spessore, gamma, coesione, attrito, sotto_falda;
};

// Cells the whole table reads, as its formulas name them.
struct celle_comuni {
  std::string sovraccarico;  // q on the ground surface
  std::string pi;            // the π that turns degrees into radians
  std::string altezza_muro;  // H, the sum of the thicknesses
};

// The thrust of a layer h thick whose pressure goes from a1 at its top to
// a2 at its bottom, by the crack rule of the thrust report, as an expression
// over those cells (no leading "=").
std::string spinta_con_fessura(const std::string& a1, const std::string& a2, const std::string& h);

// Where the sheet "Strati" keeps its table and the cells every table reads,
// as another sheet's formulas name them.
struct dove_strati {
  int prima_riga = 0;   // of layer 1
  celle_comuni comuni;  // with the sheet's name

  // The cell of layer strato (from 0) in the column of key k at face f.
  std::string cella(std::size_t strato, chiave_colonna k,
                    std::optional<faccia> f = std::nullopt) const {
    return "Strati!" + nome_cella(prima_riga + static_cast<int>(strato), colonna_tabella(k, f));
  }
};

// Where the totals are, as a formula of another sheet names them: the thrust
// S(q), its moment and height, the sum of the layers' water parts Sw and its
// moment, and the thrust S(0) and moment M(0) of the layers under no
// surcharge. With the cracks full, S(q) and its moment hold the water in the
// cracks too, which fessure and momento_fessure give as numbers (empty with
// the cracks dry).
struct totali_tabella {
  std::string spinta, momento, altezza, acqua, momento_acqua, spinta_0, momento_0;
  std::string fessure, momento_fessure;

  // The water's part of the thrust, and of the moment: Sw and the water in
  // the cracks.
  std::string parte_acqua() const { return con(acqua, "+", fessure); }
  std::string momento_parte_acqua() const { return con(momento_acqua, "+", momento_fessure); }
  // S(q) and M(q) of the layers alone, without the water in the cracks.
  std::string spinta_strati() const { return con(spinta, "-", fessure); }
  std::string momento_strati() const { return con(momento, "-", momento_fessure); }

 private:
  static std::string con(const std::string& x, const char* segno, const std::string& y) {
    return y.empty() ? x : x + segno + y;
  }
};

// The table with its heads in row riga_teste, a row per layer under it,
// then the totals and the resultant's height, on the sheet called foglio.
// s: the layers with the program's results under their surcharge, p:
// calcola_parti of s; ingressi: one per layer of s. With p's cracks full, the
// totals of S and M add the water in the cracks, as the number it is.
totali_tabella tabella_viva(compositore& c, const std::string& foglio, int riga_teste,
                            const celle_comuni& comuni, std::span<const ingressi_strato> ingressi,
                            const stratigrafia& s, const parti_spinta& p);

#endif  // SPINTA_FOGLIO_RANKINE_H_
