#ifndef SPINTA_RELAZIONE_SPINTA_SISMICA_H_
#define SPINTA_RELAZIONE_SPINTA_SISMICA_H_

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/combinazione_sismica.h"
#include "model/fattori.h"
#include "model/sito.h"
#include "model/stratigrafia.h"
#include "relazione/opzioni_sismiche.h"
#include "relazione/sezioni.h"

// The report's seismic thrust, pseudo-static by Mononobe and Okabe, as
// calcola_sisma_dei_dati gives it for what the request asks.

// The words of the section, which the workbook shows too; each text ends
// with a line end.
inline constexpr std::string_view titolo_spinta_sismica =
    "Spinta sismica (pseudostatica, Mononobe–Okabe)";

// The quantities of the table of the seismic action, in the order it lists
// them.
enum class voce_azione {
  kh,
  kv,
  kh_ribaltamento,
  kv_ribaltamento,
  stato,
  vn,
  classe_uso,
  vr,
  tr,
  ag,
  f0,
  suolo,
  ss,
  topografia,
  st,
  amax,
  beta_m,
  kh_sito,
  kv_sito,
  beta_m_ribaltamento,
  kh_sito_ribaltamento,
  kv_sito_ribaltamento,
  psi2,
};

// One row of that table: the quantity's name, its value as the report
// prints it, and where it comes from.
struct riga_azione {
  voce_azione voce;
  std::string grandezza;
  std::string valore;
  std::string come;
};

// The heads of that table.
inline constexpr std::array<std::string_view, 3> teste_azione = {"grandezza", "valore",
                                                                 "come si ottiene"};

// The rows of the table of d's seismic action: the coefficients as given,
// or the site's data and the derivation of kh and kv from them (azione,
// calcola_coefficienti_sismici's for d, which has it when d's coefficients
// come from the site); then psi2.
std::vector<riga_azione> righe_azione(const dati_sismici& d,
                                      const std::optional<azione_del_sito>& azione);

// The sentences after that table: whose the coefficients are and, with
// --kh, whether the overturning case was asked; at the SLD, that the
// section gives the thrust only.
std::string origine_coefficienti(const dati_sismici& d);

// What the surcharge of the combination is when psi2 is not 1 (q the
// surcharge, ridotto psi2 q), ending with a line end; empty when it is 1.
std::string sovraccarico_ridotto(const dati_sismici& d, float q, float ridotto);

// Whether the section gives the thrust only, with no ultimate check to
// serve: at the SLD.
bool solo_spinta(const dati_sismici& d);

// The partial factors of the combination; unless solo_spinta, then the
// sentence that introduces the table of the resistances' factors of the
// checks (Tab. 7.11.III).
std::string fattori_sismici(const dati_sismici& d);

// The heads of the table of the resistances' factors, and the name of a
// check of resistenze_slv (model/fattori.h) in it.
inline constexpr std::array<std::string_view, 2> teste_resistenze = {"verifica", "γR [-]"};
std::string_view nome_verifica_sismica(verifica v);

// The formulas and the hypotheses, as they read with pi 3.14 and the cracks
// dry.
extern const std::string_view regola_sismica;
// regola_sismica as it reads with the options of the request: which pi the
// layers' ka took, and with the cracks full the water in them and the
// increment of the soil alone.
std::string regola_sismica_di(const opzioni_di_calcolo& o);

// The heads of a case's table per layer: the layer, φ*, then θ and K_AE for
// s = +1 and for s = −1.
inline constexpr std::array<std::string_view, 6> teste_angoli = {
    "strato", "φ* [°]", "θ, s = +1 [°]", "K_AE, s = +1 [-]", "θ, s = −1 [°]", "K_AE, s = −1 [-]"};
// The heads of a case's table of the seismic pressures and thrusts of the
// layers, a row per direction and layer: the direction, the layer, σ_AE at
// its top and at its bottom, its seismic thrust.
inline constexpr std::array<std::string_view, 5> teste_pressioni_sismiche = {
    "s", "strato", "σ_AE al tetto [kPa]", "σ_AE al fondo [kPa]", "S_E dello strato [kN/m]"};
// The direction in that table's first column, s = +1 and s = −1.
inline constexpr std::array<std::string_view, 2> segni_versi = {"+1", "−1"};
// The heads of the columns of a case's table of thrusts, s = +1 and s = −1.
inline constexpr std::array<std::string_view, 2> versi = {"s = +1", "s = −1"};
// Its rows: S, M, S_E, ΔS, the height of S_E, M_E.
inline constexpr std::array<std::string_view, 6> righe_spinte_sismiche = {
    "S [kN/m]",    "M [kN·m/m]", "S_E [kN/m]", "ΔS [kN/m]", "altezza di S_E sulla base [m]",
    "M_E [kN·m/m]"};
// With the cracks full, after those rows: W, the water in the cracks of the
// static pressures (in S), and W_E, that in the cracks of the seismic ones
// (in S_E).
inline constexpr std::array<std::string_view, 2> righe_fessure_sismiche = {
    "W, acqua nelle fessure di S [kN/m]", "W_E, acqua nelle fessure di S_E [kN/m]"};
// In a direction's column where the soil is not in equilibrium: its S_E,
// and every other figure of it.
inline constexpr std::string_view nessun_equilibrio = "nessun equilibrio";
inline constexpr std::string_view senza_valore = "-";

// The name of a case's coefficients as the CSV and the messages give it:
// "M1", "ribaltamento".
std::string_view nome_caso(caso_sismico_di di);

// The kh and kv of a case as the table of the action prints them.
std::pair<std::string, std::string> coefficienti_stampati(
    const dati_sismici& d, const std::optional<azione_del_sito>& azione, caso_sismico_di di);

// The title of a case, with the checks it serves and its coefficients as
// righe_azione prints them; ends with a line end.
std::string titolo_caso(const dati_sismici& d, const std::optional<azione_del_sito>& azione,
                        caso_sismico_di di);

// The lines after a case's table of thrusts: the direction of the larger
// S_E, or the directions without equilibrium, each with its layer and
// the two angles.
std::string esito_dei_versi(const caso_sismico& piu, const caso_sismico& meno);

// What the section says in place of the cases for an undrained layer.
std::string non_calcolata(const sisma_rifiutato& r);

// The section "Spinta sismica (pseudostatica, Mononobe–Okabe)", UTF-8 with
// "\n" line ends, ending with a line end: the table of the seismic action
// and where its coefficients come from, the surcharge of the combination,
// the factors, the rule and the hypotheses, then per case per layer and
// direction theta, phi* and K_AE, per direction and layer sigma_AE at the
// layer's top and bottom and its seismic thrust, per direction S, M, S_E,
// Delta S, the height and M_E, and the outcome of the directions; a
// direction without equilibrium has "nessun equilibrio" for its S_E. For an
// undrained layer, after the surcharge, why the thrust is not computed.
// caratteristici: the characteristic layers and the q they were computed
// under; figure: calcola_sisma_dei_dati of them under dati.
// o: the options figure was computed with; with the cracks full, the table
// of thrusts has the rows righe_fessure_sismiche too.
std::string sezione_spinta_sismica(const stratigrafia& caratteristici, const dati_sismici& dati,
                                   const figure_sismiche& figure, const opzioni_di_calcolo& o = {});

// The CSV lines of the section, one "sisma" line per case, named "M1+",
// "M1-", "ribaltamento+", "ribaltamento-": the case's kh and kv and psi2,
// the site's ag, F0, categories, limit state, SS, ST and beta_m when they
// come from it, then Delta S, S_E, its height (none when undefined) and M_E,
// which a case without equilibrium leaves empty; no line for an undrained
// layer. The given values (kh, kv, psi2, ag, F0, ST) in the shortest text
// that reads back as the same double, the decimal typed, as the table of the
// action prints them; the computed ones as testo_della_figura writes them.
std::vector<riga_csv_sezione> righe_csv_spinta_sismica(const dati_sismici& dati,
                                                       const figure_sismiche& figure);

// One line per case without equilibrium, or for an undrained layer, as the
// warnings on standard error put it after "attenzione: ", without a line
// end: "strato N: ..." with the angles in degrees with two decimals.
std::vector<std::string> avvisi_spinta_sismica(const esito_sismico& esito);

#endif  // SPINTA_RELAZIONE_SPINTA_SISMICA_H_
