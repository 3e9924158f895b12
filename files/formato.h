#ifndef SPINTA_FILES_FORMATO_H_
#define SPINTA_FILES_FORMATO_H_

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/terreno.h"

// A layer file: per layer the line "STRATO " and nine value lines (the eight
// float values with "%f", then sotto_falda with "%d"), then the line "END".
// Every line ends with CR LF.

// The whole file of strati, layer 1 first (at most massimo_strati; without
// layers the end line alone).
std::string testo_file_strati(std::span<const terreno> strati);

// The same layout with every float in the shortest text that reads back as
// the same float: what the layer-file reader gives back of it is strati
// exactly, whatever their digits. For the workbook's writer, which must get
// the data spinta checked.
std::string testo_file_strati_esatto(std::span<const terreno> strati);

// Why a text is not a layer file.
enum class motivo_formato {
  nessuno,           // it is one
  troncato,          // the text ends before the end line
  non_numerico,      // a value is not a number in full
  fuori_intervallo,  // the water-table flag is a whole number outside 32 bits
  troppi_strati,     // more than massimo_strati layers
};

struct errore_formato {
  motivo_formato motivo = motivo_formato::nessuno;
  int riga = 0;  // line of the text (from 1) where the fault is; 0 for none

  bool riuscito() const { return motivo == motivo_formato::nessuno; }
};

struct strati_letti {
  std::vector<terreno> strati;  // when errore.riuscito(), at most massimo_strati
  errore_formato errore;
};

// The layers of a layer file's text. Carriage returns are dropped and a
// Ctrl-Z ends the text; white space before a header or the end line is
// skipped; any line other than exactly "END" is a header; nothing after the
// first end line is read. All or nothing: on a fault no layer is returned.
strati_letti leggi_file_strati(std::string_view testo);

// Whether the lines of testo, up to any Ctrl-Z, end with a carriage return
// alone: it holds carriage returns and no line feed. Dropped, its carriage
// returns leave one line; when such a text is refused, that is the fault to
// mend, whatever the refusal says.
bool righe_solo_cr(std::string_view testo);

// The first word of the line a layer file begins with, "STRATO" or "END",
// when inizio (the first bytes of a file) begins as one, readable or not;
// empty when it does not. A layer file has no line before its first block
// or its end line (no count, no surcharge, no title), so its first line is
// the header "STRATO " of layer 1, or "END" when it holds no layer. Past a
// UTF-8 byte-order mark and any white space, as the reader skips it, the
// first line (ended by a line feed, a carriage return or a Ctrl-Z, so that a
// file with carriage returns alone counts too) must have STRATO as its first
// word, or be END with nothing but blanks or tabs after it.
std::string_view parola_iniziale_di_strati(std::string_view inizio);

// How many bytes of a file parola_iniziale_di_strati looks at, at most.
inline constexpr std::size_t inizio_file_di_strati = 1 << 16;

#endif  // SPINTA_FILES_FORMATO_H_
