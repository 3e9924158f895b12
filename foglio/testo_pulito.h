#ifndef SPINTA_FOGLIO_TESTO_PULITO_H_
#define SPINTA_FOGLIO_TESTO_PULITO_H_

#include <string>
#include <string_view>

// The one cleaning of every text that goes into a workbook.

// testo as every document shows a name (mostrabile, numeri/testo.h): a
// "?" for each control character, C0, DEL and C1, and for each byte that is
// not part of valid UTF-8; and a "?" for U+FFFE and U+FFFF too, which XML
// cannot hold, so that the file stays well-formed. For the document's
// properties, which no reader decodes further.
std::string pulito(std::string_view testo);

// pulito(testo) for a cell or a sheet's name, where a spreadsheet reads
// "_xHHHH_" (four hexadecimal digits) as the character U+HHHH: every "_x"
// that starts such a form has its "_" written "_x005F_", which reads back as
// "_", so that the text reads back as written and no "_x000A_" becomes a
// line feed.
std::string per_la_cella(std::string_view testo);

// per_la_cella of each line of testo, the line feeds between them kept: a
// paragraph's text, which its wrapped cell shows line by line.
std::string per_il_paragrafo(std::string_view testo);

#endif  // SPINTA_FOGLIO_TESTO_PULITO_H_
