#ifndef SPINTA_FOGLIO_SCRITTURA_H_
#define SPINTA_FOGLIO_SCRITTURA_H_

#include <ctime>
#include <optional>
#include <string>

#include "foglio/contenuto.h"

// Writes c as an Office Open XML workbook at percorso, replacing what is
// there, with c.titolo as its title, "spinta" as its creator and creato as
// its creation time. Empty when done; otherwise the reason in one line.
std::optional<std::string> scrivi_cartella(const cartella& c, const std::string& percorso,
                                           std::time_t creato);

#endif  // SPINTA_FOGLIO_SCRITTURA_H_
