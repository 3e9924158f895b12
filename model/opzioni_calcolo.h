#ifndef SPINTA_MODEL_OPZIONI_CALCOLO_H_
#define SPINTA_MODEL_OPZIONI_CALCOLO_H_

#include "model/pressione.h"

// How every figure of a request is computed: the value of pi that converts
// each angle, and whether the tension cracks are taken dry or full of water.
// A layer file's documents keep 3.14, the value its stored results were
// computed with. The layers a computation is given carry results computed
// with the same pi: whatever it computes again (the layers without the
// surcharge, the design layers, those of the seismic combination) takes it.
struct opzioni_di_calcolo {
  pi_greco pi = pi_greco::tre_e_quattordici;
  // Every tension zone full of water (model/acqua_fessure.h), its thrust
  // added to the water's part.
  bool fessure_piene = false;
};

#endif  // SPINTA_MODEL_OPZIONI_CALCOLO_H_
