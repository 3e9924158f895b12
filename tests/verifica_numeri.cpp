// The program writes and reads its numbers with conversions of its own, for
// speed, and they must agree with the C library's to the byte and to the
// bit. The unit tests compare them on a sample; this check compares the "%f"
// conversion on every one of the 2^32 float bit patterns, the "%.6g"
// conversion on hundreds of millions of seeded random doubles, widened
// floats and doubles of the range it converts on its own, and the reading
// of decimal words with strtof's on hundreds of millions of seeded words.
// It takes minutes on all cores: run it with `make verifica-numeri`.
// Exits 1 when any value is written or read differently.

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

#include "numeri/cifre.h"
#include "numeri/generale.h"
#include "numeri/parole.h"

namespace {

constexpr std::uint64_t per_pezzo = std::uint64_t{1} << 20;
std::atomic<int> mostrati{0};

void mostra_differenza(const char* come, std::uint64_t bit, const char* atteso, const char* scritto,
                       std::size_t lunghezza) {
  if (mostrati.fetch_add(1) < 10)
    std::fprintf(stderr, "%s, bits %llx: C library %s, ours %.*s\n", come,
                 static_cast<unsigned long long>(bit), atteso, static_cast<int>(lunghezza),
                 scritto);
}

bool uguali(const char* atteso, int lunghezza_attesa, const char* scritto, std::size_t lunghezza) {
  return static_cast<std::size_t>(lunghezza_attesa) == lunghezza &&
         std::memcmp(atteso, scritto, lunghezza) == 0;
}

// Values bit, bit + 1, ... of one piece of the float range; returns how many
// are written differently.
std::uint64_t controlla_fisse(std::uint64_t pezzo) {
  std::uint64_t diversi = 0;
  for (std::uint64_t bit = pezzo * per_pezzo; bit < (pezzo + 1) * per_pezzo; ++bit) {
    const float v = std::bit_cast<float>(static_cast<std::uint32_t>(bit));
    char atteso[64], scritto[massimo_cifre_fisse];
    const int lunghezza_attesa = std::snprintf(atteso, sizeof atteso, "%f", double{v});
    const std::size_t lunghezza = in_cifre_fisse(v, scritto);
    if (!uguali(atteso, lunghezza_attesa, scritto, lunghezza)) {
      ++diversi;
      mostra_differenza("\"%f\"", bit, atteso, scritto, lunghezza);
    }
  }
  return diversi;
}

// printf's "%.6g" with the thrust report's names for non-finite values.
int come_printf_generale(double v, char (&testo)[64]) {
  const int n = std::snprintf(testo, sizeof testo, "%.6g", v);
  const char* nome = nullptr;
  if (std::strcmp(testo, "inf") == 0) nome = "Infinity";
  if (std::strcmp(testo, "-inf") == 0) nome = "-Infinity";
  if (std::strcmp(testo, "nan") == 0) nome = "NaN";
  if (std::strcmp(testo, "-nan") == 0) nome = "-NaN";
  if (!nome) return n;
  std::strcpy(testo, nome);
  return static_cast<int>(std::strlen(nome));
}

// A random double from 2^-56 to 2^127, both signs: the range that the
// program converts with integer arithmetic.
double nel_campo_intero(std::uint64_t bit) {
  const std::uint64_t esponente = 1023 - 56 + (bit >> 52) % (56 + 127);
  return std::bit_cast<double>((bit & 0x800fffffffffffff) | esponente << 52);
}

// Piece by piece in turn: random double bit patterns, random floats widened
// and random doubles of the integer range.
double valore_a_caso(std::uint64_t pezzo, std::uint64_t bit) {
  if (pezzo % 3 == 0) return std::bit_cast<double>(bit);
  if (pezzo % 3 == 1) return double{std::bit_cast<float>(static_cast<std::uint32_t>(bit))};
  return nel_campo_intero(bit);
}

// One piece of random values, seeded by its number.
std::uint64_t controlla_generale(std::uint64_t pezzo) {
  std::mt19937_64 caso(pezzo);
  std::uint64_t diversi = 0;
  for (std::uint64_t i = 0; i < per_pezzo; ++i) {
    const std::uint64_t bit = caso();
    const double v = valore_a_caso(pezzo, bit);
    char atteso[64], scritto[massimo_notazione_generale];
    const int lunghezza_attesa = come_printf_generale(v, atteso);
    const std::size_t lunghezza = in_notazione_generale(v, scritto);
    if (!uguali(atteso, lunghezza_attesa, scritto, lunghezza)) {
      ++diversi;
      mostra_differenza("\"%.6g\"", std::bit_cast<std::uint64_t>(v), atteso, scritto, lunghezza);
    }
  }
  return diversi;
}

// A random float whose exponent makes its "%f" text plain enough for the
// program's own reading: from 2^-30 to 2^52.
float float_a_caso(std::mt19937_64& caso) {
  const auto mantissa = static_cast<float>(caso() % (1u << 24));
  return std::ldexp(mantissa, static_cast<int>(caso() % 83) - 54);
}

// Up to 22 random digits, the point anywhere or nowhere, a sign or none.
int cifre_a_caso(std::mt19937_64& caso, char (&testo)[64]) {
  int n = 0;
  const std::uint64_t segno = caso() % 3;
  if (segno != 0) testo[n++] = segno == 1 ? '-' : '+';
  const int cifre = 1 + static_cast<int>(caso() % 22);
  const int punto = static_cast<int>(caso() % static_cast<std::uint64_t>(cifre + 2));
  for (int k = 0; k < cifre; ++k) {
    if (k == punto) testo[n++] = '.';
    testo[n++] = static_cast<char>('0' + caso() % 10);
  }
  if (punto == cifre) testo[n++] = '.';
  testo[n] = '\0';
  return n;
}

// The point halfway between a random float and the next, rounded to 15 to
// 17 significant digits or written in full: where rounding twice goes wrong.
int vicino_a_meta(std::mt19937_64& caso, char (&testo)[64]) {
  const float f = float_a_caso(caso);
  if (f == 0) return std::snprintf(testo, sizeof testo, "0");
  const int e = std::ilogb(f);
  const double meta = double{f} + std::ldexp(1.0, e - 24);
  const int intere = static_cast<int>(std::floor(std::log10(meta))) + 1;
  const int scelta = static_cast<int>(caso() % 4);
  const int decimali = scelta == 3 ? std::max(0, 24 - e) : std::max(0, 15 + scelta - intere);
  return std::snprintf(testo, sizeof testo, "%.*f", std::min(decimali, 40), meta);
}

// Word i of a piece: one of five kinds in turn.
int parola_a_caso(std::mt19937_64& caso, std::uint64_t i, char (&testo)[64]) {
  switch (i % 5) {
    case 0:
      return std::snprintf(testo, sizeof testo, "%f", double{float_a_caso(caso)});
    case 1:
      return std::snprintf(testo, sizeof testo, "%.9g",
                           double{std::bit_cast<float>(static_cast<std::uint32_t>(caso()))});
    case 2:
      return std::snprintf(testo, sizeof testo, "%.*f", static_cast<int>(caso() % 13),
                           double{float_a_caso(caso)});
    case 3:
      return cifre_a_caso(caso, testo);
    default:
      return vicino_a_meta(caso, testo);
  }
}

bool stesso_float(float a, float b) {
  if (std::isnan(a) || std::isnan(b))
    return std::isnan(a) && std::isnan(b) && std::signbit(a) == std::signbit(b);
  return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

std::atomic<std::uint64_t> semplici{0};

// One piece of seeded random words read as the program reads them and as
// strtof reads them.
std::uint64_t controlla_lettura(std::uint64_t pezzo) {
  std::mt19937_64 caso(pezzo);
  std::uint64_t diversi = 0, presi = 0;
  for (std::uint64_t i = 0; i < per_pezzo; ++i) {
    char testo[64];
    const int n = parola_a_caso(caso, i, testo);
    const std::string_view parola(testo, static_cast<std::size_t>(n));
    char* fine = nullptr;
    const float atteso = std::strtof(testo, &fine);
    const bool intera = fine == testo + n;
    const auto letto = decimale_da_parola(parola);
    const auto semplice = decimale_semplice(parola);
    presi += semplice.has_value();
    const bool giusto = letto.has_value() == intera && (!letto || stesso_float(*letto, atteso)) &&
                        (!semplice || (intera && stesso_float(*semplice, atteso)));
    if (giusto) continue;
    ++diversi;
    if (mostrati.fetch_add(1) < 10)
      std::fprintf(stderr, "reading \"%s\": strtof %.9g, ours %.9g\n", testo, double{atteso},
                   letto ? double{*letto} : 0.0);
  }
  semplici += presi;
  return diversi;
}

// Runs controlla on pieces 0 to pezzi - 1 on every core, printing progress
// sixteen times; returns how many values were written differently.
std::uint64_t su_ogni_core(const char* come, std::uint64_t pezzi,
                           std::uint64_t (*controlla)(std::uint64_t)) {
  const auto inizio = std::chrono::steady_clock::now();
  std::atomic<std::uint64_t> prossimo{0}, fatti{0}, diversi{0};
  auto lavora = [&] {
    for (std::uint64_t pezzo; (pezzo = prossimo.fetch_add(1)) < pezzi;) {
      diversi += controlla(pezzo);
      const std::uint64_t n = ++fatti;
      if (n % (pezzi / 16) == 0)
        std::printf("%s: %llu of %llu values checked\n", come,
                    static_cast<unsigned long long>(n * per_pezzo),
                    static_cast<unsigned long long>(pezzi * per_pezzo));
    }
  };
  std::vector<std::thread> fili;
  for (unsigned i = 0; i < std::max(1u, std::thread::hardware_concurrency()); ++i)
    fili.emplace_back(lavora);
  for (auto& filo : fili) filo.join();
  const std::chrono::duration<double> durata = std::chrono::steady_clock::now() - inizio;
  std::printf("%s: %llu values, %llu unlike the C library (%.0f s on %zu threads)\n", come,
              static_cast<unsigned long long>(pezzi * per_pezzo),
              static_cast<unsigned long long>(diversi.load()), durata.count(), fili.size());
  return diversi;
}

}  // namespace

int main() {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  const std::uint64_t fisse = su_ogni_core("float \"%f\"", 4096, controlla_fisse);
  const std::uint64_t generale = su_ogni_core("double \"%.6g\"", 384, controlla_generale);
  const std::uint64_t lettura = su_ogni_core("decimal words", 256, controlla_lettura);
  std::printf("decimal words: %llu read by the program's own conversion, the rest by the library\n",
              static_cast<unsigned long long>(semplici.load()));
  return fisse + generale + lettura == 0 ? 0 : 1;
}
