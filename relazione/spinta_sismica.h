#ifndef SPINTA_RELAZIONE_SPINTA_SISMICA_H_
#define SPINTA_RELAZIONE_SPINTA_SISMICA_H_

#include <string>
#include <vector>

#include "model/combinazione_sismica.h"
#include "relazione/sezioni.h"

// The report's seismic thrust, pseudo-static by Mononobe and Okabe, as
// calcola_combinazione_sismica gives it.

// What the command line gives the seismic combination.
struct dati_sismici {
  float kh = 0;          // horizontal seismic coefficient, 0 <= kh < 1
  float kv = 0;          // vertical seismic coefficient, 0 <= kv < 1
  bool kv_dato = false;  // false: kv is the default 0.5 kh
  float psi2 = 1;        // the surcharge's combination factor, 0 <= psi2 <= 1
};

// The section "Spinta sismica (pseudostatica, Mononobe–Okabe)", UTF-8 with
// "\n" line ends, ending with a line end: the coefficients, how kh is
// obtained, the rule and the hypotheses, then for M1 and for M2 per layer
// and direction theta, phi* and K_AE, per direction S, M, S_E, Delta S, the
// height and M_E, and the governing direction. sovraccarico: the q the
// characteristic layers were computed under; sisma: the combination
// computed from them under dati.
std::string sezione_spinta_sismica(const dati_sismici& dati, float sovraccarico,
                                   const sisma_di_combinazione& sisma);

// The CSV lines of the section, one "sisma" line per case in the order of
// sisma.casi, named "M1+", "M1-", "M2+", "M2-": kh, kv and psi2 in the
// shortest text that reads back as the same float, Delta S, S_E, its height
// (none when undefined) and M_E in the shortest that reads back as the same
// double.
std::vector<riga_csv_sezione> righe_csv_spinta_sismica(const dati_sismici& dati,
                                                       const sisma_di_combinazione& sisma);

#endif  // SPINTA_RELAZIONE_SPINTA_SISMICA_H_
