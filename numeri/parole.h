#ifndef SPINTA_NUMERI_PAROLE_H_
#define SPINTA_NUMERI_PAROLE_H_

#include <cstdint>
#include <optional>
#include <string_view>

// How the program turns typed or stored words into numbers. Both the answer
// reader and the layer-file reader use these rules; nothing here does I/O.

// White space as the C locale has it: blank, tab, line feed, vertical tab,
// form feed, carriage return.
constexpr bool spazio(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Removes the white space at the front of resto.
void salta_spazi(std::string_view& resto);

// The next word of resto after any white space, up to (not including) the
// white space that ends it, and consumes it. Empty when resto holds only
// white space.
std::string_view prendi_parola(std::string_view& resto);

// An optional sign and decimal digits, all of the word, within 32 bits.
std::optional<std::int32_t> intero_da_parola(std::string_view parola);

// A whole word that strtof accepts ("2.5", "1e2", ".5", "inf"); an
// out-of-range value becomes strtof's infinity.
std::optional<float> decimale_da_parola(std::string_view parola);

#endif  // SPINTA_NUMERI_PAROLE_H_
