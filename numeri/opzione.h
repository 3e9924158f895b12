#ifndef SPINTA_NUMERI_OPZIONE_H_
#define SPINTA_NUMERI_OPZIONE_H_

#include <optional>
#include <string_view>

// The number that a command-line option's value gives: a whole decimal
// word, an optional sign, then digits with at most one point and at least
// one digit ("5", "5.", ".5", "5.25"; not "."), then an optional exponent, e
// or E, an optional sign and digits. Its value is the decimal rounded once
// to a double, as strtod gives it, so that "0.0992" is the double nearest
// 0.0992 and not a float's widening; it must lie within the range of a
// float (rounded to a float it is finite), as every figure it enters is
// stored as one. Empty for anything else: hexadecimal, "inf", "nan", a
// value too large for a float, blanks. A value too small for a double is 0.
std::optional<double> numero_di_opzione(std::string_view parola);

// The same word read straight to the float nearest it, as strtof gives it,
// for a value that is stored as a float: one rounding, not two. Empty where
// numero_di_opzione is, and for a value too large for a float.
std::optional<float> float_di_opzione(std::string_view parola);

// Whether parola is written as numero_di_opzione asks, whatever its value:
// true for "1e39", which is too large for a float, false for "0x10".
bool scritto_come_numero(std::string_view parola);

#endif  // SPINTA_NUMERI_OPZIONE_H_
