#ifndef SPINTA_CONSOLE_INGRESSO_H_
#define SPINTA_CONSOLE_INGRESSO_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/parole.h"

// The user's answers, read as words from one file descriptor (standard
// input). Standard output is flushed before every read that may wait, so a
// prompt is always on the screen before the program waits for its answer.
struct ingresso {
  int fd = 0;
  std::string buffer;
  std::size_t pos = 0;
  bool finito = false;  // the descriptor has reported end of input
};

// A reader over a fixed text, for tests and fuzzing: it never reads a
// descriptor and its input ends with the text.
ingresso ingresso_da_testo(std::string testo);

// The next word: white space before it (blank lines included) is skipped, and
// the white-space character that ends it stays unread. Empty at end of input.
std::optional<std::string> prossima_parola(ingresso& in);

// Discards what is left of the current line, its line feed included.
void scarta_riga(ingresso& in);

// A word read as a number: fine_ingresso at end of input, otherwise valore,
// empty when the word was refused.
template <typename T>
struct risposta {
  bool fine_ingresso = false;
  std::optional<T> valore;
};

risposta<std::int32_t> leggi_intero(ingresso& in);
risposta<float> leggi_decimale(ingresso& in);

// Prints prompt and reads a decimal number, asking again after a refused
// word. Empty at end of input.
std::optional<float> chiedi_decimale(ingresso& in, const char* prompt);

// The message printed before a refused number is asked again.
inline constexpr const char* errore_numero =
    " ERRORE: NUMERO NON VALIDO, USA IL PUNTO PER I DECIMALI \n";

#endif  // SPINTA_CONSOLE_INGRESSO_H_
