#ifndef SPINTA_RELAZIONE_SEZIONI_H_
#define SPINTA_RELAZIONE_SEZIONI_H_

#include <array>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the report's sections after the characteristic ones share: their
// tables, their figures and their CSV lines.

// A section's title as the report sets it: after two blank lines,
// underlined with as many "-" as it has characters, then a blank line.
std::string titolo_sezione(std::string_view titolo);

// righe as lines of text, the columns parted by two blanks and lined up by
// characters, each as wide as its widest cell: padded on the left where
// a_destra, which has an entry for every column, says so, else on the
// right; no line ends in blanks.
std::string tabella_allineata(const std::vector<std::vector<std::string>>& righe,
                              const std::vector<bool>& a_destra);

// tabella_allineata with the first column to the left, the others to the
// right.
std::string tabella_allineata(const std::vector<std::vector<std::string>>& righe);

// Whether the documents show a thrust's height: it has one, and the thrust
// does not print as 0.00.
bool altezza_mostrata(const std::optional<double>& altezza, double spinta);

// A thrust's height above the base with three decimals; "non definita" when
// altezza_mostrata says it is not shown.
std::string altezza_o_non_definita(const std::optional<double>& altezza, double spinta);

// The columns that these sections append to the CSV header, after the
// characteristic ones: the factors and the parts of a design thrust, the
// way of §6.2.4.1 it was obtained by and whether it is the larger, then the
// coefficients and the increment of a seismic case, and the site's figures
// when its coefficients come from the site; then the wall's checks: the
// check's name, the set of factors on the vertical loads where a check has
// two, the direction of kv in the seismic case, E_d, R_d, their ratio, the
// verdict and whether the line governs its check; and the sections of the
// stem (its depth z) and of the footing (its face) with their design shear
// and moment.
enum class colonna_aggiunta {
  gamma_phi,
  gamma_c,
  gamma_cu,
  gamma_G1,
  gamma_Q,
  S_terreno_d,
  S_sovraccarico_d,
  S_acqua_d,
  via,
  maggiore,
  kh,
  kv,
  psi2,
  delta_S,
  ag,
  F0,
  suolo,
  topografia,
  stato,
  SS,
  ST,
  beta_m,
  verifica,
  insieme,
  verso,
  E_d,
  R_d,
  rapporto,
  esito,
  governa,
  z,
  sezione,
  V_d,
  M_d,
};

struct voce_aggiunta {
  colonna_aggiunta chiave;
  std::string_view nome;  // in the header
};

// In the order of the header, each at the index of its key.
inline constexpr voce_aggiunta colonne_csv_aggiunte[] = {
    {colonna_aggiunta::gamma_phi, "gamma_phi"},
    {colonna_aggiunta::gamma_c, "gamma_c"},
    {colonna_aggiunta::gamma_cu, "gamma_cu"},
    {colonna_aggiunta::gamma_G1, "gamma_G1"},
    {colonna_aggiunta::gamma_Q, "gamma_Q"},
    {colonna_aggiunta::S_terreno_d, "S_terreno_d[kN/m]"},
    {colonna_aggiunta::S_sovraccarico_d, "S_sovraccarico_d[kN/m]"},
    {colonna_aggiunta::S_acqua_d, "S_acqua_d[kN/m]"},
    {colonna_aggiunta::via, "via"},
    {colonna_aggiunta::maggiore, "maggiore"},
    {colonna_aggiunta::kh, "kh"},
    {colonna_aggiunta::kv, "kv"},
    {colonna_aggiunta::psi2, "psi2"},
    {colonna_aggiunta::delta_S, "delta_S[kN/m]"},
    {colonna_aggiunta::ag, "ag"},
    {colonna_aggiunta::F0, "F0"},
    {colonna_aggiunta::suolo, "suolo"},
    {colonna_aggiunta::topografia, "topografia"},
    {colonna_aggiunta::stato, "stato"},
    {colonna_aggiunta::SS, "SS"},
    {colonna_aggiunta::ST, "ST"},
    {colonna_aggiunta::beta_m, "beta_m"},
    {colonna_aggiunta::verifica, "verifica"},
    {colonna_aggiunta::insieme, "insieme"},
    {colonna_aggiunta::verso, "verso"},
    {colonna_aggiunta::E_d, "E_d"},
    {colonna_aggiunta::R_d, "R_d"},
    {colonna_aggiunta::rapporto, "rapporto"},
    {colonna_aggiunta::esito, "esito"},
    {colonna_aggiunta::governa, "governa"},
    {colonna_aggiunta::z, "z[m]"},
    {colonna_aggiunta::sezione, "sezione"},
    {colonna_aggiunta::V_d, "V_d[kN/m]"},
    {colonna_aggiunta::M_d, "M_d[kNm/m]"},
};

// One CSV line of these sections: its kind (the first column, tipo), its
// name (nome), the text of its thrust, height and moment, under the columns
// where the layers have theirs, and of each appended column; an empty text
// leaves its column empty.
constexpr bool aggiunte_in_ordine() {
  for (std::size_t k = 0; k < std::size(colonne_csv_aggiunte); ++k)
    if (static_cast<std::size_t>(colonne_csv_aggiunte[k].chiave) != k) return false;
  return true;
}
static_assert(aggiunte_in_ordine());

struct riga_csv_sezione {
  std::string tipo;
  std::string nome;
  std::string spinta, altezza, momento;
  std::array<std::string, std::size(colonne_csv_aggiunte)> aggiunte;

  std::string& operator[](colonna_aggiunta c) { return aggiunte[static_cast<std::size_t>(c)]; }
  const std::string& operator[](colonna_aggiunta c) const {
    return aggiunte[static_cast<std::size_t>(c)];
  }
};

#endif  // SPINTA_RELAZIONE_SEZIONI_H_
