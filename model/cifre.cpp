#include "model/cifre.h"

#include <charconv>

cifre_fisse in_cifre_fisse(double valore) {
  cifre_fisse c;
  char* const fine_spazio = c.testo + sizeof c.testo - 1;
  const auto [fine, ec] = std::to_chars(c.testo, fine_spazio, valore, std::chars_format::fixed, 6);
  *(ec == std::errc() ? fine : c.testo) = '\0';
  return c;
}
