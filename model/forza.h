#ifndef SPINTA_MODEL_FORZA_H_
#define SPINTA_MODEL_FORZA_H_

#include <optional>

// A thrust on the wall per metre of wall, with where it acts: heights are
// measured up from the base of the wall, in double.

// The height on the base at which a thrust acts: momento / spinta; empty
// when the thrust is 0 or the quotient not finite.
std::optional<double> altezza_di(double spinta, double momento);

// A thrust, where it acts and its moment about the base.
struct forza {
  double spinta = 0;
  // momento / spinta; empty when the thrust is 0 or the quotient not finite.
  std::optional<double> altezza;
  double momento = 0;
};

#endif  // SPINTA_MODEL_FORZA_H_
