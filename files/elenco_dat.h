#ifndef SPINTA_FILES_ELENCO_DAT_H_
#define SPINTA_FILES_ELENCO_DAT_H_

#include <optional>
#include <string>
#include <vector>

#include "files/sistema.h"

// Names of the regular files in cartella (a symbolic link to one counts)
// ending in ".dat" in any letter case, sorted by byte order. Empty (no
// value) when the directory cannot be opened or its entries cannot be read.
// The directory is reached through so, and always closed.
std::optional<std::vector<std::string>> nomi_file_dat(const std::string& cartella,
                                                      sistema& so = sistema_reale());

// A wide listing: columns as wide as the longest name plus two, as many per
// line as fit in 80 characters (at least one), each line ending with "\n";
// " nessun file .dat\n" when there are no names. Every control byte of a name
// (below 0x20, and 0x7F) is shown as "?", so that no name can drive the
// terminal or break the columns; every other byte is shown as it is.
std::string elenco_largo(const std::vector<std::string>& nomi);

// What the file actions show of cartella: the wide listing of its ".dat"
// files, or " ERRORE: IMPOSSIBILE LEGGERE LA CARTELLA \n" when it cannot be
// read.
std::string elenco_cartella(const std::string& cartella, sistema& so = sistema_reale());

#endif  // SPINTA_FILES_ELENCO_DAT_H_
