#ifndef SPINTA_CONSOLE_INGRESSO_H_
#define SPINTA_CONSOLE_INGRESSO_H_

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "console/uscita.h"
#include "numeri/parole.h"

// Where the answers come from. Like read(2): fills at most n bytes at dati
// and returns their count, 0 at end of input, or -1 with errno set.
using sorgente_ingresso = std::function<ssize_t(char* dati, std::size_t n)>;

// The user's answers, read as words from one file descriptor (standard
// input) or from a source. The screen, when there is one, is written out
// before every read that may wait, so a prompt is always on the screen
// before the program waits for its answer. When a read reports EAGAIN (a non-blocking
// descriptor with nothing in it yet), the reader waits for input on fd with
// poll and reads again; any other failure ends the input and is kept in
// errore.
struct ingresso {
  int fd = 0;
  sorgente_ingresso sorgente;      // when empty, read(2) on fd
  uscita* schermo = nullptr;       // where the prompts go; none for a reader without one
  std::unique_ptr<char[]> blocco;  // what the reads fill, allocated at the first
  std::string testo;               // the whole input of a reader over a text
  std::size_t pos = 0;             // the next byte to take, in blocco or in testo
  std::size_t fine = 0;            // the end of the input there
  bool finito = false;             // the input has ended or failed
  int errore = 0;                  // errno of the read that failed; 0 when none did
};

// A reader over a fixed text, for tests: it never reads a descriptor and its
// input ends with the text.
ingresso ingresso_da_testo(std::string testo);

// The longest answer word that is kept: a file name of PATH_MAX fits.
inline constexpr std::size_t lunghezza_massima_parola = 4096;

struct parola_letta {
  std::string testo;          // the word, or its first lunghezza_massima_parola bytes
  bool troppo_lunga = false;  // the word had more bytes than that
};

// The next word: white space before it (blank lines included) is skipped, and
// the white-space character that ends it stays unread. A word longer than
// lunghezza_massima_parola is read to its end, but only its first bytes are
// kept. Empty at end of input.
std::optional<parola_letta> prossima_parola(ingresso& in);

// Discards what is left of the current line, up to and including the first
// line feed or carriage return.
void scarta_riga(ingresso& in);

// A word read as a number: fine_ingresso at end of input, otherwise valore,
// empty when the word was refused (a word that is too long is refused).
template <typename T>
struct risposta {
  bool fine_ingresso = false;
  std::optional<T> valore;
};

risposta<std::int32_t> leggi_intero(ingresso& in);
risposta<float> leggi_decimale(ingresso& in);

// Prints prompt on out and reads a decimal number, asking again after a
// refused word. Empty at end of input.
std::optional<float> chiedi_decimale(ingresso& in, uscita& out, const char* prompt);

// The message printed before a refused number is asked again.
inline constexpr const char* errore_numero =
    " ERRORE: NUMERO NON VALIDO, USA IL PUNTO PER I DECIMALI \n";

#endif  // SPINTA_CONSOLE_INGRESSO_H_
