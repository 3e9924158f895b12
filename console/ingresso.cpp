#include "console/ingresso.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr std::size_t dimensione_blocco = 65536;

bool spazio(char c) { return std::isspace(static_cast<unsigned char>(c)); }

// Makes a character available at in.pos; false at end of input.
bool disponibile(ingresso& in) {
  if (in.pos < in.buffer.size()) return true;
  if (in.finito) return false;
  std::fflush(stdout);
  in.buffer.resize(dimensione_blocco);
  in.pos = 0;
  for (;;) {
    const ssize_t n = ::read(in.fd, in.buffer.data(), in.buffer.size());
    if (n < 0 && errno == EINTR) continue;
    in.buffer.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    in.finito = n <= 0;  // a read error ends the input like its end
    return n > 0;
  }
}

}  // namespace

std::optional<std::string> prossima_parola(ingresso& in) {
  while (disponibile(in) && spazio(in.buffer[in.pos])) ++in.pos;
  if (!disponibile(in)) return std::nullopt;
  std::string parola;
  while (disponibile(in) && !spazio(in.buffer[in.pos])) parola += in.buffer[in.pos++];
  return parola;
}

void scarta_riga(ingresso& in) {
  while (disponibile(in))
    if (in.buffer[in.pos++] == '\n') return;
}

std::optional<std::int32_t> intero_da_parola(std::string_view parola) {
  const bool positivo = !parola.empty() && parola.front() == '+';
  if (positivo) parola.remove_prefix(1);  // from_chars takes no '+'
  const std::size_t cifre = !positivo && !parola.empty() && parola.front() == '-';
  if (parola.size() == cifre || !std::all_of(parola.begin() + cifre, parola.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c));
      }))
    return std::nullopt;
  std::int32_t valore = 0;
  const char* fine = parola.data() + parola.size();
  const auto [ptr, ec] = std::from_chars(parola.data(), fine, valore);
  if (ec != std::errc() || ptr != fine) return std::nullopt;
  return valore;
}

std::optional<float> decimale_da_parola(std::string_view parola) {
  if (parola.empty() || spazio(parola.front())) return std::nullopt;
  // from_chars is many times faster on a file's thousands of values and gives
  // the same correctly rounded value; strtof decides the rest (a '+', a
  // hexadecimal number, a value out of range).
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

risposta<std::int32_t> leggi_intero(ingresso& in) {
  const auto parola = prossima_parola(in);
  if (!parola) return {true, std::nullopt};
  return {false, intero_da_parola(*parola)};
}

risposta<float> leggi_decimale(ingresso& in) {
  const auto parola = prossima_parola(in);
  if (!parola) return {true, std::nullopt};
  return {false, decimale_da_parola(*parola)};
}

std::optional<float> chiedi_decimale(ingresso& in, const char* prompt) {
  for (;;) {
    std::fputs(prompt, stdout);
    const auto r = leggi_decimale(in);
    if (r.fine_ingresso) return std::nullopt;
    if (r.valore) return r.valore;
    scarta_riga(in);
    std::fputs(errore_numero, stdout);
  }
}
