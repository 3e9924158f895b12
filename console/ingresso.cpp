#include "console/ingresso.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "console/uscita.h"

namespace {

constexpr std::size_t dimensione_blocco = 65536;

ssize_t leggi_blocco(ingresso& in) {
  char* const dati = in.buffer.data();
  const std::size_t n = in.buffer.size();
  return in.sorgente ? in.sorgente(dati, n) : ::read(in.fd, dati, n);
}

// Waits until fd has input; false when poll itself fails. A reader without a
// descriptor has nothing to wait on and simply reads again.
bool attendi_ingresso(int fd) {
  if (fd < 0) return true;
  pollfd p{fd, POLLIN, 0};
  while (::poll(&p, 1, -1) < 0)
    if (errno != EINTR) return false;
  return true;
}

// Fills the buffer with the next block; false at end of input or on failure.
bool riempi(ingresso& in) {
  svuota(uscita_standard());
  in.buffer.resize(dimensione_blocco);  // once: the block is reused
  in.pos = in.fine = 0;
  for (;;) {
    const ssize_t n = leggi_blocco(in);
    if (n >= 0) {
      in.fine = static_cast<std::size_t>(n);
      in.finito = n == 0;
      return n > 0;
    }
    const bool vuoto = errno == EAGAIN || errno == EWOULDBLOCK;
    if (errno == EINTR || (vuoto && attendi_ingresso(in.fd))) continue;
    in.errore = errno;
    in.finito = true;
    return false;
  }
}

// Makes a character available at in.pos; false at end of input.
bool disponibile(ingresso& in) {
  if (in.pos < in.fine) return true;
  return !in.finito && riempi(in);
}

const char* inizio(const ingresso& in) { return in.buffer.data() + in.pos; }
const char* fine(const ingresso& in) { return in.buffer.data() + in.fine; }
void consuma_fino(ingresso& in, const char* dove) {
  in.pos = static_cast<std::size_t>(dove - in.buffer.data());
}

// Keeps of pezzo what still fits in the word.
void aggiungi(parola_letta& p, std::string_view pezzo) {
  const std::size_t posto = lunghezza_massima_parola - p.testo.size();
  p.testo.append(pezzo.substr(0, posto));
  if (pezzo.size() > posto) p.troppo_lunga = true;
}

}  // namespace

ingresso ingresso_da_testo(std::string testo) {
  ingresso in;
  in.fd = -1;
  in.buffer = std::move(testo);
  in.fine = in.buffer.size();
  in.finito = true;
  return in;
}

std::optional<parola_letta> prossima_parola(ingresso& in) {
  while (disponibile(in) && spazio(in.buffer[in.pos])) ++in.pos;
  if (!disponibile(in)) return std::nullopt;
  parola_letta p;
  while (disponibile(in)) {
    const char* const dove = std::find_if(inizio(in), fine(in), spazio);
    aggiungi(p, std::string_view(inizio(in), static_cast<std::size_t>(dove - inizio(in))));
    consuma_fino(in, dove);
    if (dove != fine(in)) break;
  }
  return p;
}

void scarta_riga(ingresso& in) {
  const auto fine_riga = [](char c) { return c == '\n' || c == '\r'; };
  while (disponibile(in)) {
    const char* const dove = std::find_if(inizio(in), fine(in), fine_riga);
    consuma_fino(in, dove == fine(in) ? dove : dove + 1);
    if (dove != fine(in)) return;
  }
}

risposta<std::int32_t> leggi_intero(ingresso& in) {
  const auto parola = prossima_parola(in);
  if (!parola) return {true, std::nullopt};
  if (parola->troppo_lunga) return {false, std::nullopt};
  return {false, intero_da_parola(parola->testo)};
}

risposta<float> leggi_decimale(ingresso& in) {
  const auto parola = prossima_parola(in);
  if (!parola) return {true, std::nullopt};
  if (parola->troppo_lunga) return {false, std::nullopt};
  return {false, decimale_da_parola(parola->testo)};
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
