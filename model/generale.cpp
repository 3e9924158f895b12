#include "model/generale.h"

#include <charconv>
#include <cmath>
#include <cstring>

std::string_view nome_non_finito(double valore) {
  const bool negativo = std::signbit(valore);
  if (std::isinf(valore)) return negativo ? "-Infinity" : "Infinity";
  return negativo ? "-NaN" : "NaN";
}

// std::to_chars with a precision writes what printf writes with the same
// precision in the C locale, at a fraction of the cost of a stream.
std::size_t in_notazione_generale(double valore, char* testo) {
  if (!std::isfinite(valore)) {
    const std::string_view nome = nome_non_finito(valore);
    std::memcpy(testo, nome.data(), nome.size());
    return nome.size();
  }
  const auto scritto = std::to_chars(testo, testo + massimo_notazione_generale, valore,
                                     std::chars_format::general, 6);
  return scritto.ptr - testo;
}
