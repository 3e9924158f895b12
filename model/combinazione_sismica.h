#ifndef SPINTA_MODEL_COMBINAZIONE_SISMICA_H_
#define SPINTA_MODEL_COMBINAZIONE_SISMICA_H_

#include <array>
#include <span>
#include <variant>
#include <vector>

#include "model/sisma.h"
#include "model/terreno.h"

// The seismic combination of a wall (E + G1 + G2 + psi2 Q, every action with
// factor 1): the seismic thrust with the soil's characteristic parameters
// (M1) and with its M2 design parameters, each in both vertical directions.

enum class parametri { m1, m2 };

struct caso_sismico {
  parametri gruppo = parametri::m1;
  verso s = verso::piu;
  sisma_muro muro;  // calcola_sisma of the group's layers
};

struct sisma_di_combinazione {
  float sovraccarico = 0;          // psi2 q, rounded to float once
  std::vector<terreno> strati_m1;  // the characteristic layers computed again under psi2 q
  std::vector<terreno> strati_m2;  // the M2 design layers computed under psi2 q
  // M1 with s = +1, M1 with s = -1, M2 with s = +1, M2 with s = -1.
  std::array<caso_sismico, 4> casi;
};

// The first case, in the order of casi, in which calcola_sisma refuses.
struct sisma_negato {
  parametri gruppo = parametri::m1;
  verso s = verso::piu;
  sisma_rifiutato rifiuto;
};

// strati: the characteristic layers, layer 1 first, without the surcharge
// slot, at most massimo_strati; sovraccarico: the surcharge q they were
// computed under (the caller takes 0 for a derived surcharge that is 0
// within its tolerance). kh, kv: the seismic coefficients; psi2: the
// surcharge's combination factor. Both groups' layers are computed by
// calcola under psi2 q, the M2 ones with the factors of the M2 combinations
// of combinazioni_ntc.
std::variant<sisma_di_combinazione, sisma_negato> calcola_combinazione_sismica(
    std::span<const terreno> strati, float sovraccarico, double kh, double kv, double psi2);

#endif  // SPINTA_MODEL_COMBINAZIONE_SISMICA_H_
