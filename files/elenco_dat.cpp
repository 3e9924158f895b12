#include "files/elenco_dat.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <memory>

namespace {

constexpr std::size_t larghezza_schermo = 80;

bool finisce_in_dat(const std::string& nome) {
  constexpr std::string_view estensione = ".dat";
  if (nome.size() < estensione.size()) return false;
  return std::equal(
      estensione.begin(), estensione.end(), nome.end() - estensione.size(),
      [](char e, char c) { return e == std::tolower(static_cast<unsigned char>(c)); });
}

bool controllo(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7f;
}

std::string mostrabile(std::string nome) {
  std::replace_if(nome.begin(), nome.end(), controllo, '?');
  return nome;
}

// A link counts as what it points to, and a file system that does not give
// the type in the entry is asked for it.
bool file_regolare(sistema& so, DIR* cartella, const dirent& voce) {
  if (voce.d_type == DT_REG) return true;
  if (voce.d_type != DT_LNK && voce.d_type != DT_UNKNOWN) return false;
  struct stat st;
  return so.fstatat(::dirfd(cartella), voce.d_name, &st, 0) == 0 && S_ISREG(st.st_mode);
}

struct chiudi_cartella {
  sistema* so;
  void operator()(DIR* d) const { so->closedir(d); }
};

}  // namespace

std::optional<std::vector<std::string>> nomi_file_dat(const std::string& cartella, sistema& so) {
  const std::unique_ptr<DIR, chiudi_cartella> d(so.opendir(cartella.c_str()), {&so});
  if (!d) return std::nullopt;
  std::vector<std::string> nomi;
  int errore = 0;
  for (;;) {
    errno = 0;
    const dirent* voce = so.readdir(d.get());
    if (!voce) {
      errore = errno;  // 0 at the end of the directory
      break;
    }
    std::string nome = voce->d_name;
    if (finisce_in_dat(nome) && file_regolare(so, d.get(), *voce)) nomi.push_back(std::move(nome));
  }
  if (errore != 0) return std::nullopt;
  std::sort(nomi.begin(), nomi.end());
  return nomi;
}

std::string elenco_largo(const std::vector<std::string>& nomi) {
  if (nomi.empty()) return " nessun file .dat\n";
  std::size_t larghezza = 0;
  for (const auto& nome : nomi) larghezza = std::max(larghezza, nome.size() + 2);
  const std::size_t per_riga = std::max<std::size_t>(1, larghezza_schermo / larghezza);
  std::string elenco;
  for (std::size_t i = 0; i < nomi.size(); ++i) {
    elenco += mostrabile(nomi[i]);
    const bool ultimo_della_riga = (i + 1) % per_riga == 0 || i + 1 == nomi.size();
    if (ultimo_della_riga)
      elenco += '\n';
    else
      elenco.append(larghezza - nomi[i].size(), ' ');
  }
  return elenco;
}

std::string elenco_cartella(const std::string& cartella, sistema& so) {
  const auto nomi = nomi_file_dat(cartella, so);
  return nomi ? elenco_largo(*nomi) : " ERRORE: IMPOSSIBILE LEGGERE LA CARTELLA \n";
}
