#ifndef SPINTA_NUMERI_GENERALE_H_
#define SPINTA_NUMERI_GENERALE_H_

#include <cstddef>
#include <string>
#include <string_view>

// The longest text in_notazione_generale writes, as in "-2.22507e-308".
inline constexpr std::size_t massimo_notazione_generale = 13;

// Writes valore at testo in the thrust report's notation: for finite values
// what printf's "%.6g" writes (the general notation a stream writes by
// default: six significant digits, no trailing zeros), for infinities
// "Infinity" or "-Infinity" and for NaNs "NaN" or "-NaN", by the sign bit.
// testo has room for massimo_notazione_generale chars; no NUL is written.
// Returns the number of chars written.
std::size_t in_notazione_generale(double valore, char* testo);

// The same text as a string.
std::string notazione_generale(double valore);

// The name in_notazione_generale writes for a value that is not finite:
// "Infinity", "-Infinity", "NaN" or "-NaN", by the sign bit. valore is an
// infinity or a NaN.
std::string_view nome_non_finito(double valore);

#endif  // SPINTA_NUMERI_GENERALE_H_
