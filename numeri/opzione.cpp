#include "numeri/opzione.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

// The least value that rounds to a float's infinity: FLT_MAX plus half its
// step, 2^103 (a tie, which goes to the even 2^128).
constexpr double infinito_come_float = double{std::numeric_limits<float>::max()} + 0x1p103;

bool cifra(char c) { return c >= '0' && c <= '9'; }

// The digits at the front of resto, consumed; how many.
std::size_t prendi_cifre(std::string_view& resto) {
  std::size_t n = 0;
  while (n < resto.size() && cifra(resto[n])) ++n;
  resto.remove_prefix(n);
  return n;
}

void prendi_segno(std::string_view& resto) {
  if (!resto.empty() && (resto.front() == '+' || resto.front() == '-')) resto.remove_prefix(1);
}

// The word follows the grammar, all of it. strtod takes more (hexadecimal,
// infinity, nan), so the word is held to it first.
bool decimale_con_esponente(std::string_view resto) {
  prendi_segno(resto);
  std::size_t cifre = prendi_cifre(resto);
  if (!resto.empty() && resto.front() == '.') {
    resto.remove_prefix(1);
    cifre += prendi_cifre(resto);
  }
  if (cifre == 0) return false;
  if (!resto.empty() && (resto.front() == 'e' || resto.front() == 'E')) {
    resto.remove_prefix(1);
    prendi_segno(resto);
    if (prendi_cifre(resto) == 0) return false;
  }
  return resto.empty();
}

}  // namespace

bool scritto_come_numero(std::string_view parola) { return decimale_con_esponente(parola); }

std::optional<double> numero_di_opzione(std::string_view parola) {
  if (!decimale_con_esponente(parola)) return std::nullopt;
  const std::string testo(parola);  // strtod needs the terminating NUL
  const double valore = std::strtod(testo.c_str(), nullptr);
  if (!(std::fabs(valore) < infinito_come_float)) return std::nullopt;
  return valore;
}

std::optional<float> float_di_opzione(std::string_view parola) {
  if (!decimale_con_esponente(parola)) return std::nullopt;
  const std::string testo(parola);  // strtof needs the terminating NUL
  const float valore = std::strtof(testo.c_str(), nullptr);
  if (!std::isfinite(valore)) return std::nullopt;
  return valore;
}
