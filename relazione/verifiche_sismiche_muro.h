#ifndef SPINTA_RELAZIONE_VERIFICHE_SISMICHE_MURO_H_
#define SPINTA_RELAZIONE_VERIFICHE_SISMICHE_MURO_H_

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "model/combinazione_sismica.h"
#include "model/muro.h"
#include "model/verifiche_sismiche_muro.h"
#include "relazione/sezioni.h"

// The wall's checks in the seismic combination, a subsection of the wall's
// checks, as calcola_verifiche_sismiche_muro gives them.

inline constexpr std::string_view titolo_combinazione_sismica = "Combinazione sismica";

// A check's outcome as the report and the CSV write it.
inline constexpr std::string_view esito_soddisfatta = "soddisfatta";
inline constexpr std::string_view esito_non_soddisfatta = "NON soddisfatta";
inline constexpr std::string_view esito_fuori_base = "risultante fuori dalla base";
inline constexpr std::string_view esito_troppo_inclinata = "carico troppo inclinato";
inline constexpr std::string_view esito_non_verificabile = "non verificabile";

// The checks of the subsection, in the order of its tables, and the words
// its tables and the workbook's sheet give them.
inline constexpr std::array<verifica, 3> verifiche_sismiche_fatte = {
    verifica::scorrimento, verifica::carico_limite, verifica::ribaltamento};
std::string_view nome_verifica_muro(verifica v);      // "capacità portante" for the bearing
std::string_view unita_verifica_sismica(verifica v);  // of E_d and R_d
std::string segno_verso(verso s);                     // "+1", "−1"
// A seismic force's name; variabile: the surcharge is a variable load.
std::string_view nome_carico_sismico(carico_sismico c, bool variabile);
std::string_view esito_sismico_in_parole(giudizio g);

// The subsection "Combinazione sismica", UTF-8 with "\n" line ends, ending
// with a line end: at the SLD, that the checks are not made (§7.11.1);
// otherwise the coefficients and the surcharge of the combination, the
// rules, the table of the seismic forces (W, x, y, kh W, kv W and those of
// the overturning case), the loads of each direction, the table of the
// three checks in each direction (E_d, R_d, gamma_R, the ratio, the
// verdict) with the direction that governs each, the reasons of the
// directions not verifiable, the stem's seismic V and M with the larger
// direction, and the notes on gamma_R and on a wall near a slope. dati:
// the request's seismic data; m: the wall, for H.
std::string sezione_combinazione_sismica(const esito_verifiche_sismiche& e,
                                         const dati_sismici& dati, const muro& m);

// The CSV lines of the subsection, none at the SLD: a "verifica" line
// named "sisma" for each check and direction (verifica scorrimento,
// carico_limite or ribaltamento; verso +1 or -1; kh and kv of its case;
// E_d, R_d, rapporto, esito; governa 1 on the direction that governs, 0 on
// the other), E_d to rapporto empty where not made; then a "fusto" line
// named "sisma" for each section and direction (verso, z, V_d, M_d, empty
// where not verifiable). kh and kv given as typed, every other figure as
// testo_della_figura writes it; dati are the seismic data of e.
std::vector<riga_csv_sezione> righe_csv_verifiche_sismiche(const esito_verifiche_sismiche& e,
                                                           const dati_sismici& dati);

// One line per seismic check that is not satisfied or not verifiable, as
// the warnings on standard error put it after "attenzione: ", without a
// line end; none at the SLD.
std::vector<std::string> avvisi_verifiche_sismiche(const esito_verifiche_sismiche& e);

#endif  // SPINTA_RELAZIONE_VERIFICHE_SISMICHE_MURO_H_
