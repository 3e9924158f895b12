#include "files/disco.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

constexpr int massimo_collegamenti = 40;  // as the kernel's own limit

fs::path destinazione_reale(fs::path p) {
  std::error_code ec;
  for (int n = 0; n < massimo_collegamenti && fs::is_symlink(p, ec); ++n) {
    const fs::path dove = fs::read_symlink(p, ec);
    if (ec) break;
    p = dove.is_absolute() ? dove : p.parent_path() / dove;
  }
  return p;
}

mode_t permessi_per(const fs::path& destinazione) {
  struct stat st;
  if (::stat(destinazione.c_str(), &st) == 0) return st.st_mode & 07777;
  const mode_t maschera = ::umask(0);
  ::umask(maschera);
  return 0666 & ~maschera;
}

bool scrivi_tutto(int fd, std::string_view testo) {
  while (!testo.empty()) {
    const ssize_t n = ::write(fd, testo.data(), testo.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    testo.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool scrivi_e_rinomina(int fd, const fs::path& temporaneo,
                       const fs::path& destinazione, std::string_view testo) {
  const bool scritto = ::fchmod(fd, permessi_per(destinazione)) == 0 &&
                       scrivi_tutto(fd, testo) && ::fsync(fd) == 0;
  const bool chiuso = ::close(fd) == 0;
  return scritto && chiuso &&
         ::rename(temporaneo.c_str(), destinazione.c_str()) == 0;
}

}  // namespace

bool salva_file(const std::string& nome, std::string_view testo) {
  const fs::path destinazione = destinazione_reale(nome);
  fs::path cartella = destinazione.parent_path();
  if (cartella.empty()) cartella = ".";
  std::string modello = (cartella / ".spinta-XXXXXX").string();
  const int fd = ::mkstemp(modello.data());
  if (fd < 0) return false;
  if (!scrivi_e_rinomina(fd, modello, destinazione, testo)) {
    ::unlink(modello.c_str());
    return false;
  }
  return true;
}

std::optional<std::string> leggi_file(const std::string& nome) {
  std::FILE* f = std::fopen(nome.c_str(), "rb");
  if (!f) return std::nullopt;
  std::string testo;
  char blocco[8192];
  std::size_t n;
  while ((n = std::fread(blocco, 1, sizeof blocco, f)) > 0) testo.append(blocco, n);
  const bool errore = std::ferror(f);
  std::fclose(f);
  if (errore) return std::nullopt;
  return testo;
}
