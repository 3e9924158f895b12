#include "console/ingresso.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace {

constexpr std::size_t dimensione_blocco = 65536;

ssize_t leggi_blocco(ingresso& in, char* blocco) {
  return in.sorgente ? in.sorgente(blocco, dimensione_blocco)
                     : ::read(in.fd, blocco, dimensione_blocco);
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

// Fills the block with the next read; false at end of input or on failure.
// The block is allocated once and never cleared: clearing it would touch all
// of its sixteen fresh pages, for an input that is often a few bytes.
bool riempi(ingresso& in) {
  if (in.schermo) svuota(*in.schermo);
  if (!in.blocco) in.blocco = std::make_unique_for_overwrite<char[]>(dimensione_blocco);
  in.pos = in.fine = 0;
  for (;;) {
    const ssize_t n = leggi_blocco(in, in.blocco.get());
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

const char* dati(const ingresso& in) { return in.blocco ? in.blocco.get() : in.testo.data(); }
const char* inizio(const ingresso& in) { return dati(in) + in.pos; }
const char* fine(const ingresso& in) { return dati(in) + in.fine; }
void consuma_fino(ingresso& in, const char* dove) {
  in.pos = static_cast<std::size_t>(dove - dati(in));
}

// As lambdas, so that the searches below test each char inline.
constexpr auto bianco = [](char c) { return spazio(c); };
constexpr auto non_bianco = [](char c) { return !spazio(c); };

// A word as the reader finds it: a view of the block when the word ends
// there, of the caller's own string when it runs across reads. Valid until
// the next read from the reader.
struct parola_vista {
  std::string_view testo;  // the word, or its first lunghezza_massima_parola bytes
  bool troppo_lunga = false;
};

parola_vista tenuta(std::string_view parola) {
  return {parola.substr(0, lunghezza_massima_parola), parola.size() > lunghezza_massima_parola};
}

// Reads on a word that runs to the end of the block, keeping its first
// lunghezza_massima_parola bytes in appoggio: the next read overwrites the
// block.
parola_vista a_cavallo(ingresso& in, std::string& appoggio) {
  bool troppo_lunga = false;
  appoggio.clear();
  while (disponibile(in)) {
    const char* const dove = std::find_if(inizio(in), fine(in), bianco);
    const std::size_t n = static_cast<std::size_t>(dove - inizio(in));
    const std::size_t posto = lunghezza_massima_parola - appoggio.size();
    appoggio.append(inizio(in), std::min(n, posto));
    troppo_lunga = troppo_lunga || n > posto;
    consuma_fino(in, dove);
    if (dove != fine(in)) break;
  }
  return {appoggio, troppo_lunga};
}

// The next word, as prossima_parola reads it. Most words end within the
// block that holds them and are handed on as they lie there, uncopied.
std::optional<parola_vista> leggi_parola(ingresso& in, std::string& appoggio) {
  for (;;) {  // the white space before it, block after block
    if (!disponibile(in)) return std::nullopt;
    const char* const dove = std::find_if(inizio(in), fine(in), non_bianco);
    consuma_fino(in, dove);
    if (dove != fine(in)) break;
  }
  const char* const dove = std::find_if(inizio(in), fine(in), bianco);
  if (dove == fine(in)) return a_cavallo(in, appoggio);
  const std::string_view parola(inizio(in), static_cast<std::size_t>(dove - inizio(in)));
  consuma_fino(in, dove);
  return tenuta(parola);
}

template <typename T>
risposta<T> leggi_numero(ingresso& in, std::optional<T> (*da_parola)(std::string_view)) {
  std::string appoggio;
  const auto parola = leggi_parola(in, appoggio);
  if (!parola) return {true, std::nullopt};
  if (parola->troppo_lunga) return {false, std::nullopt};
  return {false, da_parola(parola->testo)};
}

}  // namespace

ingresso ingresso_da_testo(std::string testo) {
  ingresso in;
  in.fd = -1;
  in.testo = std::move(testo);
  in.fine = in.testo.size();
  in.finito = true;
  return in;
}

std::optional<parola_letta> prossima_parola(ingresso& in) {
  std::string appoggio;
  const auto parola = leggi_parola(in, appoggio);
  if (!parola) return std::nullopt;
  return parola_letta{std::string(parola->testo), parola->troppo_lunga};
}

void scarta_riga(ingresso& in) {
  const auto fine_riga = [](char c) { return c == '\n' || c == '\r'; };
  while (disponibile(in)) {
    const char* const dove = std::find_if(inizio(in), fine(in), fine_riga);
    consuma_fino(in, dove == fine(in) ? dove : dove + 1);
    if (dove != fine(in)) return;
  }
}

risposta<std::int32_t> leggi_intero(ingresso& in) { return leggi_numero(in, intero_da_parola); }

risposta<float> leggi_decimale(ingresso& in) { return leggi_numero(in, decimale_da_parola); }

std::optional<float> chiedi_decimale(ingresso& in, uscita& out, const char* prompt) {
  for (;;) {
    scrivi(out, prompt);
    const auto r = leggi_decimale(in);
    if (r.fine_ingresso) return std::nullopt;
    if (r.valore) return r.valore;
    scarta_riga(in);
    scrivi(out, errore_numero);
  }
}
