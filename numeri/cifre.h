#ifndef SPINTA_NUMERI_CIFRE_H_
#define SPINTA_NUMERI_CIFRE_H_

#include <cstddef>
#include <string>

// The longest text in_cifre_fisse writes: a minus sign, the 39 digits of the
// largest float and six decimals.
inline constexpr std::size_t massimo_cifre_fisse = 47;

// Writes valore at testo exactly as printf's "%f" writes it: fixed notation
// with six decimals, rounded to nearest with ties to even, a minus sign when
// the sign bit is set (negative zero included), "inf", "-inf", "nan" or
// "-nan" for non-finite values. testo has room for massimo_cifre_fisse
// chars; no NUL is written. Returns the number of chars written.
std::size_t in_cifre_fisse(float valore, char* testo);

// The same text as a string: a stored value as the layer file holds it.
std::string sei_decimali(float valore);

#endif  // SPINTA_NUMERI_CIFRE_H_
