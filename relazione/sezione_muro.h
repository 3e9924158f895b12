#ifndef SPINTA_RELAZIONE_SEZIONE_MURO_H_
#define SPINTA_RELAZIONE_SEZIONE_MURO_H_

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "model/carico_limite.h"
#include "model/fattori.h"
#include "model/muro.h"
#include "model/pressione.h"
#include "model/progetto.h"
#include "model/verifiche_muro.h"
#include "relazione/sezioni.h"

// The report's static checks of a cantilever wall under A1+M1+R3 (NTC 2018
// §6.5.3.1.1): its geometry, its forces, sliding, overturning, the base's
// resultant, the stem's and the footing's sections, the bearing capacity and
// the contact pressures, as model/ gives them.

// The figures of the wall's checks, worked out by the report's entry.
struct figure_muro {
  forze_muro forze;             // calcola_forze
  spinta_di_progetto progetto;  // calcola_valori_di_progetto of forze.strati_dorso
  per_via<verifica_scorrimento> scorrimento;
  per_via<risultato_verifica> ribaltamento;
  risultante_base risultante;                  // risultante_caratteristica
  std::optional<pressione_lineare> pressioni;  // pressioni_caratteristiche
  std::optional<sezioni_fondazione> fondazione;
  std::vector<sezione_fusto> fusto;
  std::variant<verifica_carico_limite, gamma_saturo_mancante> carico_limite;
};

// The wall's checks, or why the layers give none.
using esito_muro = std::variant<figure_muro, strati_insufficienti>;

// The words of the section; each text ends with a line end.
inline constexpr std::string_view titolo_verifiche_muro = "Verifiche del muro (NTC 2018)";
// The verdicts of a check.
inline constexpr std::string_view verifica_soddisfatta = "soddisfatta";
inline constexpr std::string_view verifica_non_soddisfatta = "NON soddisfatta";
inline constexpr std::string_view risultante_fuori = "risultante fuori dalla base";
inline constexpr std::string_view carico_troppo_inclinato =
    "NON soddisfatta (carico troppo inclinato)";
inline constexpr std::string_view stabilita_globale =
    "La stabilità globale (A2+M2+R2, §6.5.3.1.1) non è verificata: è un'analisi del muro\n"
    "con il suo terreno su superfici di scorrimento, che il progettista esegue con un\n"
    "programma di stabilità dei pendii.\n";

// The verdict of a result as the report prints it.
std::string_view esito_in_parole(const risultato_verifica& v);

// The section "Verifiche del muro (NTC 2018)", UTF-8 with "\n" line ends,
// ending with a line end: what it is and on which layers every thrust of the
// report is computed, the geometry and the foundation soil, the hypotheses,
// the forces table (characteristic values and the factors and design values
// of sliding and overturning), the checks of sliding and overturning by each
// way with the one that governs, the base's resultant, the stem's table, the
// footing's sections, the bearing table of the four cases with the one that
// governs, the contact pressures and the sentence on global stability. The
// seismic checks, when there are any, follow it as a subsection.
std::string sezione_verifiche_muro(const muro_del_lavoro& w, natura_sovraccarico n, pi_greco pi,
                                   const esito_muro& e);

// The CSV lines of the section, named by the combination A1+M1+R3: a
// "verifica" line for each check by each way (scorrimento, ribaltamento)
// and for each bearing case (carico_limite, with insieme), with E_d, R_d,
// rapporto, esito and governa (1 on the line that governs its check, else
// 0); a "fusto" line for each section of the stem (z, V_d, M_d); a
// "fondazione" line for the toe and for the heel (sezione, via, V_d, M_d).
// Every figure as testo_della_figura writes it.
std::vector<riga_csv_sezione> righe_csv_verifiche_muro(const esito_muro& e);

// One line for each check that fails, for each figure the section cannot
// give (the footing's sections, the bearing check), and for layers that do
// not reach H.
std::vector<std::string> avvisi_verifiche_muro(const esito_muro& e);

#endif  // SPINTA_RELAZIONE_SEZIONE_MURO_H_
