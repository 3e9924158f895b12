#ifndef SPINTA_RELAZIONE_INTESTAZIONE_H_
#define SPINTA_RELAZIONE_INTESTAZIONE_H_

#include <ctime>
#include <string>
#include <string_view>

// What identifies a document: the program that made it, when, for which work
// and from which layer file. Every text is as it is to be shown: the caller
// has already made the title and the file name safe to show.
struct identificazione {
  std::string programma;    // name and version, "spinta 1.0"
  std::string data;         // the date of the run, AAAA-MM-GG in UTC
  std::string titolo;       // the title of the work; empty when none was given
  std::string file;         // the layer file, "standard input" for "-"
  std::time_t istante = 0;  // the moment of the run, seconds since the epoch; data is its day
};

// The date of a run as AAAA-MM-GG in UTC: of the time in seconds since the
// epoch that source_date_epoch holds when it is a non-negative integer in
// decimal digits (as reproducible builds set SOURCE_DATE_EPOCH), otherwise
// of adesso. source_date_epoch may be null.
std::string data_della_relazione(const char* source_date_epoch, std::time_t adesso);

// The moment whose day data_della_relazione gives, from the same arguments.
std::time_t istante_della_relazione(const char* source_date_epoch, std::time_t adesso);

#endif  // SPINTA_RELAZIONE_INTESTAZIONE_H_
