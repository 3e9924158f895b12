#include "console/ingresso.h"

#include <unistd.h>

#include <cerrno>
#include <utility>

#include "console/uscita.h"

namespace {

constexpr std::size_t dimensione_blocco = 65536;

// Makes a character available at in.pos; false at end of input.
bool disponibile(ingresso& in) {
  if (in.pos < in.buffer.size()) return true;
  if (in.finito) return false;
  svuota(uscita_standard());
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

ingresso ingresso_da_testo(std::string testo) {
  ingresso in;
  in.fd = -1;
  in.buffer = std::move(testo);
  in.finito = true;
  return in;
}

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
    scrivi(uscita_standard(), prompt);
    const auto r = leggi_decimale(in);
    if (r.fine_ingresso) return std::nullopt;
    if (r.valore) return r.valore;
    scarta_riga(in);
    scrivi(uscita_standard(), errore_numero);
  }
}
