// libFuzzer target for the answer reader. The input gives the text and,
// from its end, a script: which reads to make, the sizes of the chunks in
// which the text reaches the reader (so that words cross reads), whether
// reads are interrupted (EINTR, EAGAIN) and whether the input ends in a
// failed read. Every result is checked against the reader's rules, worked
// out here afresh on the whole text: words between C-locale white space,
// kept up to 4096 bytes; a discard up to and including the first LF or CR;
// integers as a sign and decimal digits within 32 bits; decimals as strtof
// takes the whole word, bit for bit, NaNs by their sign.

#include <fuzzer/FuzzedDataProvider.h>

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/ingresso.h"

namespace {

[[noreturn]] void sbagliato() { __builtin_trap(); }

bool bianco(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The rules, on the whole text.
struct modello {
  std::string_view testo;
  std::size_t pos = 0;

  std::optional<std::string_view> parola() {
    while (pos < testo.size() && bianco(testo[pos])) ++pos;
    if (pos == testo.size()) return std::nullopt;
    const std::size_t inizio = pos;
    while (pos < testo.size() && !bianco(testo[pos])) ++pos;
    return testo.substr(inizio, pos - inizio);
  }

  void scarta() {
    while (pos < testo.size()) {
      const char c = testo[pos++];
      if (c == '\n' || c == '\r') return;
    }
  }
};

std::optional<std::int32_t> intero_atteso(std::string_view w) {
  std::size_t i = 0;
  const bool negativo = !w.empty() && w[0] == '-';
  if (!w.empty() && (w[0] == '+' || w[0] == '-')) i = 1;
  if (i == w.size()) return std::nullopt;
  std::int64_t v = 0;
  for (; i < w.size(); ++i) {
    if (w[i] < '0' || w[i] > '9') return std::nullopt;
    v = v * 10 + (w[i] - '0');
    if (v > std::int64_t{1} << 31) return std::nullopt;
  }
  if (negativo) v = -v;
  if (v > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(v);
}

std::optional<float> decimale_atteso(std::string_view w) {
  const std::string s(w);
  char* fine = nullptr;
  const float v = std::strtof(s.c_str(), &fine);
  if (fine != s.c_str() + s.size()) return std::nullopt;
  return v;
}

bool uguali(std::optional<float> a, std::optional<float> b) {
  if (a.has_value() != b.has_value()) return false;
  if (!a) return true;
  if (std::isnan(*a) || std::isnan(*b))
    return std::isnan(*a) && std::isnan(*b) && std::signbit(*a) == std::signbit(*b);
  return std::bit_cast<std::uint32_t>(*a) == std::bit_cast<std::uint32_t>(*b);
}

std::string_view tenuta(std::string_view w) { return w.substr(0, lunghezza_massima_parola); }

struct copione {
  std::vector<std::uint8_t> letture;  // 0 word, 1 integer, 2 decimal, 3 discard
  std::vector<std::size_t> pezzi;
  bool interruzioni = false;
  int errore_finale = 0;
};

copione leggi_copione(FuzzedDataProvider& dati) {
  copione c;
  const int letture = dati.ConsumeIntegralInRange(1, 32);
  for (int i = 0; i < letture; ++i)
    c.letture.push_back(dati.ConsumeIntegralInRange<std::uint8_t>(0, 3));
  const int pezzi = dati.ConsumeIntegralInRange(1, 16);
  for (int i = 0; i < pezzi; ++i)
    c.pezzi.push_back(dati.ConsumeIntegralInRange<std::size_t>(1, 70000));
  c.interruzioni = dati.ConsumeBool();
  c.errore_finale = dati.ConsumeBool() ? EIO : 0;
  return c;
}

// The text in chunks of the script's sizes, then its end or a failure.
sorgente_ingresso a_pezzi(std::string_view testo, const copione& c) {
  return [testo, &c, pos = std::size_t{0}, chiamate = std::size_t{0}](
             char* buf, std::size_t n) mutable -> ssize_t {
    const std::size_t k = c.pezzi[chiamate++ % c.pezzi.size()];
    if (c.interruzioni && k % 3 == 0 && chiamate % 2 == 0) {
      errno = k % 2 ? EINTR : EAGAIN;
      return -1;
    }
    const std::size_t quanti = std::min({n, k, testo.size() - pos});
    if (quanti == 0 && c.errore_finale != 0) {
      errno = c.errore_finale;
      return -1;
    }
    std::memcpy(buf, testo.data() + pos, quanti);
    pos += quanti;
    return static_cast<ssize_t>(quanti);
  };
}

// One read by the reader and by the rules; false once the input has ended.
bool confronta(std::uint8_t lettura, ingresso& in, modello& m) {
  if (lettura == 3) {
    scarta_riga(in);
    m.scarta();
    return true;
  }
  const auto attesa = m.parola();
  if (lettura == 0) {
    const auto p = prossima_parola(in);
    if (p.has_value() != attesa.has_value()) sbagliato();
    if (!p) return false;
    if (p->testo != tenuta(*attesa) ||
        p->troppo_lunga != (attesa->size() > lunghezza_massima_parola))
      sbagliato();
    return true;
  }
  const bool troppo_lunga = attesa && attesa->size() > lunghezza_massima_parola;
  if (lettura == 1) {
    const auto r = leggi_intero(in);
    if (r.fine_ingresso != !attesa) sbagliato();
    if (attesa && r.valore != (troppo_lunga ? std::nullopt : intero_atteso(*attesa))) sbagliato();
  } else {
    const auto r = leggi_decimale(in);
    if (r.fine_ingresso != !attesa) sbagliato();
    if (attesa && !uguali(r.valore, troppo_lunga ? std::nullopt : decimale_atteso(*attesa)))
      sbagliato();
  }
  return attesa.has_value();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n) {
  FuzzedDataProvider fornitore(dati, n);
  const copione c = leggi_copione(fornitore);
  const std::string testo = fornitore.ConsumeRemainingBytesAsString();
  ingresso in;
  in.fd = -1;
  in.sorgente = a_pezzi(testo, c);
  modello m{testo};
  bool aperto = true;
  for (std::size_t i = 0; aperto && i <= testo.size() + 1; ++i) {
    aperto = confronta(c.letture[i % c.letture.size()], in, m);
    if (in.fine > 65536 || in.pos > in.fine) sbagliato();  // one block, never more
  }
  // at the end, the failed read and only that one is kept
  if (!aperto && in.errore != c.errore_finale) sbagliato();
  return 0;
}
