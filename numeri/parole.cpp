#include "numeri/parole.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdlib>
#include <string>

namespace {

bool cifra(char c) { return c >= '0' && c <= '9'; }

// A plain decimal as a whole number and a count of decimals: the value is
// intero / 10^decimali.
struct decimale_scomposto {
  std::uint64_t intero = 0;
  int decimali = 0;
  bool negativo = false;
  const char* fine = nullptr;  // the first char after it
};

constexpr std::ptrdiff_t massime_cifre = 19;  // 10^19 - 1 fits 64 bits
constexpr std::uint64_t limite_esatto = std::uint64_t{1} << 53;

// Adds the digits from p on to intero; returns where they end. Past
// massime_cifre digits intero wraps round, and the caller refuses it.
const char* cifre_in(const char* p, const char* fine, std::uint64_t& intero) {
  for (; p != fine; ++p) {
    const std::uint64_t valore = static_cast<unsigned char>(*p) - std::uint64_t{'0'};
    if (valore > 9) break;
    intero = intero * 10 + valore;
  }
  return p;
}

// The sign, digits and point at most at the front of [p, fine), up to the
// first other char. Empty without a digit or with more than massime_cifre
// digits (leading zeros count).
std::optional<decimale_scomposto> scomponi(const char* p, const char* const fine) {
  decimale_scomposto d;
  if (p != fine && (*p == '+' || *p == '-')) d.negativo = *p++ == '-';
  const char* const prime = p;
  p = cifre_in(p, fine, d.intero);
  std::ptrdiff_t cifre = p - prime;
  if (p != fine && *p == '.') {
    const char* const decimali = ++p;
    p = cifre_in(p, fine, d.intero);
    d.decimali = static_cast<int>(p - decimali);
    cifre += p - decimali;
  }
  if (cifre == 0 || cifre > massime_cifre) return std::nullopt;
  d.fine = p;
  return d;
}

// Every power of ten up to 10^22 is an exact double; a word has at most
// massime_cifre decimals.
constexpr double potenze_di_dieci[massime_cifre + 1] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,
                                                        1e7,  1e8,  1e9,  1e10, 1e11, 1e12, 1e13,
                                                        1e14, 1e15, 1e16, 1e17, 1e18, 1e19};

// A double that lies exactly halfway between two floats. The doubles here
// are 0 or between 1e-19 and 2^53, where every float is normal and has 29
// fewer bits of fraction than a double.
bool a_meta_tra_due_float(double d) {
  constexpr std::uint64_t bit_in_piu = (std::uint64_t{1} << 29) - 1;
  return (std::bit_cast<std::uint64_t>(d) & bit_in_piu) == std::uint64_t{1} << 28;
}

// Nearly every number the program reads, typed or from a layer file, is a
// plain decimal such as "17.500000", thousands of them in a session, and the
// library's conversion takes one and a half to two times as long on them.
// This one is exact: intero and 10^decimali are exact doubles, so their
// quotient is the value correctly rounded to a double, and rounding that
// double to a float gives the value correctly rounded to a float unless the
// double lies exactly halfway between two floats (the first rounding may
// have moved the value onto that point), which is left to the library. The
// tests hold it to strtof, and so does `make verifica-numeri` on hundreds of
// millions of words.
std::optional<float> valore_esatto(const decimale_scomposto& d) {
  if (d.intero >= limite_esatto) return std::nullopt;
  const double valore = static_cast<double>(d.intero) / potenze_di_dieci[d.decimali];
  if (a_meta_tra_due_float(valore)) return std::nullopt;
  const auto arrotondato = static_cast<float>(valore);
  return d.negativo ? -arrotondato : arrotondato;
}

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

std::optional<float> decimale_semplice(std::string_view parola) {
  const char* const fine = parola.data() + parola.size();
  const auto d = scomponi(parola.data(), fine);
  if (!d || d->fine != fine) return std::nullopt;
  return valore_esatto(*d);
}

// The word ends where the plain decimal does, and is taken whole, without
// looking for its end first.
std::optional<float> prendi_decimale_semplice(std::string_view& resto) {
  std::string_view dopo = resto;
  salta_spazi(dopo);
  const char* const fine = dopo.data() + dopo.size();
  const auto d = scomponi(dopo.data(), fine);
  if (!d || (d->fine != fine && !spazio(*d->fine))) return std::nullopt;
  const auto valore = valore_esatto(*d);
  if (valore) resto = dopo.substr(static_cast<std::size_t>(d->fine - dopo.data()));
  return valore;
}

std::optional<float> decimale_da_parola(std::string_view parola) {
  if (parola.empty() || spazio(parola.front())) return std::nullopt;
  if (const auto semplice = decimale_semplice(parola)) return semplice;
  // from_chars gives the same correctly rounded value as strtof without the
  // copy that strtof's terminating NUL needs; strtof decides the rest (a '+'
  // with an exponent, a hexadecimal number, a value out of range).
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
