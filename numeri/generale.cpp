#include "numeri/generale.h"

#include <charconv>
#include <cmath>
#include <cstring>

std::string_view nome_non_finito(double valore) {
  const bool negativo = std::signbit(valore);
  if (std::isinf(valore)) return negativo ? "-Infinity" : "Infinity";
  return negativo ? "-NaN" : "NaN";
}

std::size_t in_notazione_generale(double valore, char* testo) {
  if (!std::isfinite(valore)) {
    const std::string_view nome = nome_non_finito(valore);
    std::memcpy(testo, nome.data(), nome.size());
    return nome.size();
  }
  // with a precision, to_chars writes what printf writes with it
  const auto scritto = std::to_chars(testo, testo + massimo_notazione_generale, valore,
                                     std::chars_format::general, 6);
  return static_cast<std::size_t>(scritto.ptr - testo);
}

std::string notazione_generale(double valore) {
  char testo[massimo_notazione_generale];
  return std::string(testo, in_notazione_generale(valore, testo));
}
