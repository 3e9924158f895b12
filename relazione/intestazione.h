#ifndef SPINTA_RELAZIONE_INTESTAZIONE_H_
#define SPINTA_RELAZIONE_INTESTAZIONE_H_

#include <ctime>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/identificazione.h"

// The lines of a document's heading, label and value: "Programma", "Data",
// "Titolo", "Luogo", "Committente" and "Progettista" each only when there is
// one, "File".
std::vector<std::pair<std::string_view, std::string>> voci_intestazione(const identificazione& id);

// The work as one line, for a heading that has room for one: the title,
// the place, "committente C", "progettista P", those given, joined by " · ";
// empty when none is.
std::string lavoro_in_una_riga(const identificazione& id);

// The date of a run as AAAA-MM-GG in UTC: of the time in seconds since the
// epoch that source_date_epoch holds when it is a non-negative integer in
// decimal digits (as reproducible builds set SOURCE_DATE_EPOCH), otherwise
// of adesso. source_date_epoch may be null.
std::string data_della_relazione(const char* source_date_epoch, std::time_t adesso);

// The moment whose day data_della_relazione gives, from the same arguments.
std::time_t istante_della_relazione(const char* source_date_epoch, std::time_t adesso);

#endif  // SPINTA_RELAZIONE_INTESTAZIONE_H_
