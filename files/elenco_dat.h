#ifndef SPINTA_FILES_ELENCO_DAT_H_
#define SPINTA_FILES_ELENCO_DAT_H_

#include <filesystem>
#include <string>
#include <vector>

// Names of the regular files in cartella (a symbolic link to one counts)
// ending in ".dat" in any letter case, sorted by byte order. Empty when the
// directory cannot be read.
std::vector<std::string> nomi_file_dat(const std::filesystem::path& cartella);

// A wide listing: columns as wide as the longest name plus two, as many per
// line as fit in 80 characters (at least one), each line ending with "\n";
// " nessun file .dat\n" when there are no names.
std::string elenco_largo(const std::vector<std::string>& nomi);

#endif  // SPINTA_FILES_ELENCO_DAT_H_
