#ifndef SPINTA_MODEL_PRESSIONE_H_
#define SPINTA_MODEL_PRESSIONE_H_

#include <numbers>
#include <span>

#include "model/terreno.h"

// The pi that turns degrees into radians: 3.14, as the menu and every layer
// file have always computed and must keep computing, so that a stored result
// agrees with its data; or pi itself, to double precision.
enum class pi_greco { tre_e_quattordici, esatto };

// The value of pi: the float 3.14 widened, or pi itself.
inline double valore_di(pi_greco pi) {
  return pi == pi_greco::esatto ? std::numbers::pi : double{Pi};
}

// The same with 3.14 as the decimal, as the wall's checks and the
// workbook's pi cell take it.
inline double valore_decimale_di(pi_greco pi) {
  return pi == pi_greco::esatto ? std::numbers::pi : 3.14;
}

// Degrees to radians, with pi taken as 3.14, or as asked.
float gradrad(float x);
float gradrad(float x, pi_greco pi);

// Returns t with ka = tan^2(45 deg - attrito / 2); every other field as given.
// Both angles are converted with the same pi, 3.14 unless asked otherwise.
terreno Ka(terreno t);
terreno Ka(terreno t, pi_greco pi);

// Fills ka, sv, sa1 and sa2 of layers 1 to numero_strati by Rankine's method,
// with the surcharge read from strati[0].sv. Under the water table the pore
// pressure, 10 per unit depth from the top of a run of consecutive submerged
// layers, is added in full to ka times the effective stress, and the cohesion
// is not used. numero_strati is at most massimo_strati; 0 or less means no
// layers, and nothing changes. Non-finite inputs propagate; nothing stops.
void calcola(tabella_strati& strati, int numero_strati);

// calcola's rule on the layers alone, layer 1 first (at most massimo_strati),
// under sovraccarico: fills every layer's ka, sv, sa1 and sa2.
void calcola_strati(std::span<terreno> strati, float sovraccarico);
// The same, with ka taken with the pi asked for; the menu's table always
// takes 3.14.
void calcola_strati(std::span<terreno> strati, float sovraccarico, pi_greco pi);

#endif  // SPINTA_MODEL_PRESSIONE_H_
