#include "numeri/generale.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

// The thrust report writes a thousand numbers in a session, and the
// library's conversion takes some seven hundred instructions for each. A
// double is m * 2^e with a whole m below 2^53, so for the values a report
// holds, from 2^-56 to 2^127, its six significant digits follow exactly from
// integer arithmetic on 128 bits: m times a power of ten shifted right, or
// m shifted left divided by a power of ten, rounded to nearest with ties to
// even on what is cut off. Any other value goes to the library. The tests
// hold it to printf's "%.6g", and so does `make verifica-numeri` on hundreds
// of millions of values.

namespace {

__extension__ typedef unsigned __int128 intero_128;

constexpr int cifre_significative = 6;
constexpr std::uint64_t centomila = 100000, milione = 1000000;

// 10^0 to 10^38, the last below 2^128.
constexpr auto potenze_di_dieci = [] {
  std::array<intero_128, 39> p{};
  p[0] = 1;
  for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
  return p;
}();

// The whole number m * 2^e / 10^j, j > 0, rounded as above; m * 2^e has
// e >= 0 and is below 2^128, or e < 0 and 2^-e 10^j is below 2^128.
std::uint64_t diviso(std::uint64_t m, int e, int j) {
  const intero_128 dieci_j = potenze_di_dieci[static_cast<std::size_t>(j)];
  const intero_128 numeratore = e >= 0 ? intero_128{m} << e : intero_128{m};
  const intero_128 divisore = e >= 0 ? dieci_j : dieci_j << -e;
  const intero_128 q = numeratore / divisore, resto = numeratore % divisore;
  const intero_128 doppio = 2 * resto;
  return static_cast<std::uint64_t>(q + (doppio > divisore || (doppio == divisore && (q & 1))));
}

// The whole number m * 10^k * 2^e, k >= 0, rounded as above; m * 10^k is
// below 2^128 and -e below 128.
std::uint64_t moltiplicato(std::uint64_t m, int e, int k) {
  const intero_128 v = m * potenze_di_dieci[static_cast<std::size_t>(k)];
  if (e >= 0) return static_cast<std::uint64_t>(v << e);
  const int s = -e;
  const intero_128 q = v >> s, resto = v & ((intero_128{1} << s) - 1);
  const intero_128 meta = intero_128{1} << (s - 1);
  return static_cast<std::uint64_t>(q + (resto > meta || (resto == meta && (q & 1))));
}

// m * 2^e / 10^(x - 5) rounded: six digits when 10^x <= m * 2^e < 10^(x+1).
std::uint64_t scalato(std::uint64_t m, int e, int x) {
  const int k = cifre_significative - 1 - x;
  return k >= 0 ? moltiplicato(m, e, k) : diviso(m, e, -k);
}

// The six significant digits of a double and the exponent of the first.
struct sei_cifre {
  std::uint64_t cifre;  // 100000 to 999999
  int esponente;
};

// m * 2^e with m below 2^53 and 2^-56 <= m * 2^e < 2^127; binario is the
// exponent of its highest bit. The first guess at the decimal exponent,
// floor(binario log10 2), is the right one or one too small.
sei_cifre arrotonda(std::uint64_t m, int e, int binario) {
  int x = (binario * 78913) >> 18;  // floor(binario * log10 2) for |binario| < 2^12
  std::uint64_t q = scalato(m, e, x);
  if (q > milione) q = scalato(m, e, ++x);
  if (q == milione) return {centomila, x + 1};  // rounding carried into a seventh digit
  return {q, x};
}

char* scrivi_cifre(char* testo, const char* cifre, int n) {
  std::memcpy(testo, cifre, static_cast<std::size_t>(n));
  return testo + n;
}

// "%.6g" of the digits: fixed notation for exponents -4 to 5, exponential
// notation otherwise, trailing zeros dropped and the point with them.
char* in_forma_generale(char* testo, sei_cifre s) {
  char cifre[cifre_significative];
  std::to_chars(cifre, cifre + cifre_significative, s.cifre);
  int n = cifre_significative;
  while (cifre[n - 1] == '0') --n;
  const int x = s.esponente;
  if (x >= -4 && x < cifre_significative) {
    if (x < 0) {
      testo = scrivi_cifre(testo, "0.0000", 1 - x);
      return scrivi_cifre(testo, cifre, n);
    }
    testo = scrivi_cifre(testo, cifre, x + 1);
    if (n <= x + 1) return testo;
    *testo++ = '.';
    return scrivi_cifre(testo, cifre + x + 1, n - x - 1);
  }
  *testo++ = cifre[0];
  if (n > 1) {
    *testo++ = '.';
    testo = scrivi_cifre(testo, cifre + 1, n - 1);
  }
  *testo++ = 'e';
  *testo++ = x < 0 ? '-' : '+';
  const int a = x < 0 ? -x : x;
  if (a < 10) *testo++ = '0';
  return std::to_chars(testo, testo + 3, a).ptr;
}

}  // namespace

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
  const auto bit = std::bit_cast<std::uint64_t>(valore);
  const int esponente = static_cast<int>((bit >> 52) & 0x7ff);
  const int binario = esponente - 1023;
  if (esponente == 0 || binario < -56 || binario > 126) {
    // std::to_chars with a precision writes what printf writes with it
    const auto scritto = std::to_chars(testo, testo + massimo_notazione_generale, valore,
                                       std::chars_format::general, cifre_significative);
    return static_cast<std::size_t>(scritto.ptr - testo);
  }
  char* fine = testo;
  if (bit >> 63) *fine++ = '-';
  const std::uint64_t m = (bit & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  fine = in_forma_generale(fine, arrotonda(m, binario - 52, binario));
  return static_cast<std::size_t>(fine - testo);
}
