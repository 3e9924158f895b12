#ifndef SPINTA_FILES_FORMATO_H_
#define SPINTA_FILES_FORMATO_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/terreno.h"

// A layer file: per layer the line "STRATO " and nine value lines (the eight
// float values with "%f", then sotto_falda with "%d"), then the line "END".
// Every line ends with CR LF.

// Appends the nine value lines of t.
void writefile(std::string& testo, terreno t);

// The whole file for layers 1 to numero_strati.
std::string testo_file_strati(const tabella_strati& strati, int numero_strati);

// Reads the nine values of one layer from the front of resto, each a whole
// word after any white space, and consumes them. Empty when a value is
// missing or is not a number in full.
std::optional<terreno> readfile(std::string_view& resto);

// The layers of a layer file's text. Carriage returns are dropped and a
// Ctrl-Z ends the text; white space before a header or the end line is
// skipped; any line other than exactly "END" is a header; nothing after the
// first end line is read. Empty when the text ends before an end line, a
// value is not a number, or it holds more than massimo_strati layers.
std::optional<std::vector<terreno>> leggi_file_strati(std::string_view testo);

#endif  // SPINTA_FILES_FORMATO_H_
