#ifndef SPINTA_FOGLIO_MURO_SISMA_H_
#define SPINTA_FOGLIO_MURO_SISMA_H_

#include "foglio/contenuto.h"
#include "model/combinazione_sismica.h"
#include "model/muro.h"
#include "model/verifiche_sismiche_muro.h"

// The sheet "Muro sisma": the wall's checks in the seismic combination, as
// the report's subsection "Combinazione sismica" lays them out.
//   kh and kv of the wall, and those of the overturning case, as values;
//   the seismic forces table: per load W, x and y as values, kh W and kv W
//   (and those of the overturning case) as formulas over W and the
//   coefficients, "-" for the vertical inertia of what does not weigh;
//   per direction S_E and M_E as values, sum kh W a SUM of its column,
//   H = S_E + sum kh W a formula, the weights, N, e and B' as values;
//   per check and direction E_d (a formula over H for sliding), R_d and
//   gamma_R as values, R_d / E_d a formula, the verdict as text, "non
//   verificabile" where the direction has no check; the direction that
//   governs each check;
//   the stem's sections: z, the larger V_E and M_E with their directions.
// At the SLD the sheet holds the report's subsection's text, which says why
// there are no checks. d: the request's seismic data; m: the wall.
foglio foglio_muro_sisma(const esito_verifiche_sismiche& e, const dati_sismici& d, const muro& m);

#endif  // SPINTA_FOGLIO_MURO_SISMA_H_
