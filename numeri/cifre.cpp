#include "numeri/cifre.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>

// A float is m * 2^e with a whole m below 2^24, so its "%f" text follows
// from integer arithmetic alone, several times cheaper than the library's.

namespace {

__extension__ typedef unsigned __int128 intero_128;

constexpr std::uint64_t milione = 1000000;
constexpr std::uint64_t dieci_alla_18 = 1000000000000000000u;

char* scrivi(char* testo, const char* parola, std::size_t lunghezza) {
  std::memcpy(testo, parola, lunghezza);
  return testo + lunghezza;
}

char* cifre(char* testo, std::uint64_t n) { return std::to_chars(testo, testo + 20, n).ptr; }

// "00", "01", ... "99" end to end.
constexpr std::array<char, 200> coppie_di_cifre = [] {
  std::array<char, 200> coppie{};
  for (int i = 0; i < 100; ++i) {
    coppie[2 * i] = static_cast<char>('0' + i / 10);
    coppie[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return coppie;
}();

// Exactly six digits of n < 10^6, with leading zeros, two at a time.
char* sei_cifre(char* testo, std::uint32_t n) {
  std::memcpy(testo, &coppie_di_cifre[2 * (n / 10000)], 2);
  std::memcpy(testo + 2, &coppie_di_cifre[2 * (n / 100 % 100)], 2);
  std::memcpy(testo + 4, &coppie_di_cifre[2 * (n % 100)], 2);
  return testo + 6;
}

// Exactly eighteen digits of n < 10^18, with leading zeros.
char* diciotto_cifre(char* testo, std::uint64_t n) {
  testo = sei_cifre(testo, static_cast<std::uint32_t>(n / (milione * milione)));
  testo = sei_cifre(testo, static_cast<std::uint32_t>(n / milione % milione));
  return sei_cifre(testo, static_cast<std::uint32_t>(n % milione));
}

// The digits of n < 2^128, in pieces of 18 digits that fit 64 bits.
char* cifre(char* testo, intero_128 n) {
  if (n < dieci_alla_18) return cifre(testo, static_cast<std::uint64_t>(n));
  testo = cifre(testo, n / dieci_alla_18);
  return diciotto_cifre(testo, static_cast<std::uint64_t>(n % dieci_alla_18));
}

// m * 2^e for e >= 0: a whole number, below 2^64 up to e = 40 and below
// 2^128 as e <= 104.
char* intero(char* testo, std::uint32_t m, int e) {
  testo = e <= 40 ? cifre(testo, std::uint64_t{m} << e) : cifre(testo, intero_128{m} << e);
  return scrivi(testo, ".000000", 7);
}

// m * 2^-s in millionths, rounded to nearest with ties to even. m * 10^6 is
// below 2^44, so for s > 44 all of it is shifted out and is less than half.
std::uint64_t milionesimi(std::uint32_t m, int s) {
  if (s > 44) return 0;
  const std::uint64_t v = m * milione;
  const std::uint64_t q = v >> s;
  const std::uint64_t resto = v & ((std::uint64_t{1} << s) - 1);
  const std::uint64_t meta = std::uint64_t{1} << (s - 1);
  return q + (resto > meta || (resto == meta && (q & 1)));
}

// m * 2^-s for 1 <= s <= 149.
char* con_decimali(char* testo, std::uint32_t m, int s) {
  const std::uint64_t n = milionesimi(m, s);
  testo = cifre(testo, n / milione);
  *testo++ = '.';
  return sei_cifre(testo, static_cast<std::uint32_t>(n % milione));
}

}  // namespace

std::size_t in_cifre_fisse(float valore, char* testo) {
  const auto bit = std::bit_cast<std::uint32_t>(valore);
  const std::uint32_t esponente = (bit >> 23) & 0xff;
  const std::uint32_t frazione = bit & 0x7fffff;
  char* fine = testo;
  if (bit >> 31) *fine++ = '-';
  if (esponente == 0xff) return scrivi(fine, frazione ? "nan" : "inf", 3) - testo;
  const std::uint32_t m = esponente ? frazione | 0x800000 : frazione;
  const int e = esponente ? static_cast<int>(esponente) - 150 : -149;
  fine = e >= 0 ? intero(fine, m, e) : con_decimali(fine, m, -e);
  return fine - testo;
}

std::string sei_decimali(float valore) {
  char testo[massimo_cifre_fisse];
  return std::string(testo, in_cifre_fisse(valore, testo));
}
