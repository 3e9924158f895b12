#include "numeri/parole.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string>

namespace {

bool cifra(char c) { return c >= '0' && c <= '9'; }

}  // namespace

void salta_spazi(std::string_view& resto) {
  std::size_t n = 0;
  while (n < resto.size() && spazio(resto[n])) ++n;
  resto.remove_prefix(n);
}

std::string_view prendi_parola(std::string_view& resto) {
  salta_spazi(resto);
  std::size_t n = 0;
  while (n < resto.size() && !spazio(resto[n])) ++n;
  const std::string_view parola = resto.substr(0, n);
  resto.remove_prefix(n);
  return parola;
}

std::optional<std::int32_t> intero_da_parola(std::string_view parola) {
  const bool positivo = !parola.empty() && parola.front() == '+';
  if (positivo) parola.remove_prefix(1);  // from_chars takes no '+'
  const std::size_t segno = !positivo && !parola.empty() && parola.front() == '-';
  if (parola.size() == segno || !std::all_of(parola.begin() + segno, parola.end(), cifra))
    return std::nullopt;
  std::int32_t valore = 0;
  const char* fine = parola.data() + parola.size();
  const auto [ptr, ec] = std::from_chars(parola.data(), fine, valore);
  if (ec != std::errc() || ptr != fine) return std::nullopt;
  return valore;
}

std::optional<float> decimale_da_parola(std::string_view parola) {
  if (parola.empty() || spazio(parola.front())) return std::nullopt;
  // from_chars gives the same correctly rounded value as strtof without the
  // copy that strtof's terminating NUL needs; strtof decides the rest (a '+',
  // a hexadecimal number, a value out of range).
  float valore = 0;
  const char* fine = parola.data() + parola.size();
  const auto [ptr, ec] = std::from_chars(parola.data(), fine, valore);
  if (ec == std::errc() && ptr == fine) return valore;
  const std::string testo(parola);  // strtof needs the terminating NUL
  char* fine_strtof = nullptr;
  valore = std::strtof(testo.c_str(), &fine_strtof);
  if (fine_strtof != testo.c_str() + testo.size()) return std::nullopt;
  return valore;
}
