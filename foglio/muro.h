#ifndef SPINTA_FOGLIO_MURO_H_
#define SPINTA_FOGLIO_MURO_H_

#include "foglio/contenuto.h"
#include "model/muro.h"
#include "model/pressione.h"
#include "model/verifiche_muro.h"
#include "relazione/sezione_muro.h"

// The sheet "Muro": the report's "Verifiche del muro (NTC 2018)".
//   the wall's dimensions, the surcharge q, the pore pressures at the toe and
//   at the heel, the foundation soil's base friction (or cu), its adhesion,
//   pi and the gamma_R of sliding and overturning, as values; B and H as
//   formulas over them;
//   the forces table: the stem's two pieces and the footing with their
//   weights and arms as formulas over the dimensions, the soil over the heel
//   as its value with its arm a formula, the surcharge q tallone and the
//   uplift (u_T + u_B) B / 2 with their arms as formulas; each moment W x,
//   each factor as a value, each design value and moment factor times the
//   characteristic as formulas; the thrust S with its height and moment, and
//   the design thrust of each way with its moment, as values;
//   per way the sliding check (N_d, its moment about the toe, x_R, e, B',
//   R_d, E_d and their ratio) and the overturning check (E_d, R_d and their
//   ratio) as formulas over the forces table, the verdict as text;
//   the characteristic resultant N, x_R, e and B / 6 as formulas;
//   the stem's sections, the footing's sections and the four bearing cases
//   as values, each bearing ratio a formula.
// w: the wall, n the surcharge's nature, pi the request's, q the surcharge
// on the ground behind; f the figures of the report's section.
foglio foglio_muro(const muro_del_lavoro& w, natura_sovraccarico n, pi_greco pi, float q,
                   const figure_muro& f);

#endif  // SPINTA_FOGLIO_MURO_H_
