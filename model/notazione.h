#ifndef SPINTA_MODEL_NOTAZIONE_H_
#define SPINTA_MODEL_NOTAZIONE_H_

#include <locale>

// The thrust report's number notation: the stream's default general notation
// with six significant digits for finite values; infinities as "Infinity" or
// "-Infinity" and NaNs as "NaN" or "-NaN", by the sign bit.
// Returns base with that notation for double values; imbue it on the stream
// the report writes to.
std::locale con_notazione_spinta(const std::locale& base);

#endif  // SPINTA_MODEL_NOTAZIONE_H_
