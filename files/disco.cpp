#include "files/disco.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

// The permission bits for the new file: the old file's, or the usual ones
// for a new file. Empty when the target exists but is not a regular file (a
// device, a pipe, a directory): renaming over it would destroy it.
std::optional<mode_t> permessi_per(const fs::path& destinazione) {
  struct stat st;
  if (::stat(destinazione.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) return std::nullopt;
    return st.st_mode & 07777;
  }
  const mode_t maschera = ::umask(0);
  ::umask(maschera);
  return 0666 & ~maschera;
}

std::optional<std::string> leggi_tutto(int fd) {
  std::string testo;
  char blocco[16384];
  for (;;) {
    const ssize_t n = ::read(fd, blocco, sizeof blocco);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) return testo;
    testo.append(blocco, static_cast<std::size_t>(n));
  }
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

bool scrivi_e_rinomina(int fd, const fs::path& temporaneo, const fs::path& destinazione,
                       mode_t permessi, std::string_view testo) {
  const bool scritto = ::fchmod(fd, permessi) == 0 && scrivi_tutto(fd, testo) && ::fsync(fd) == 0;
  const bool chiuso = ::close(fd) == 0;
  return scritto && chiuso && ::rename(temporaneo.c_str(), destinazione.c_str()) == 0;
}

}  // namespace

bool salva_file(const std::string& nome, std::string_view testo) {
  const fs::path destinazione = destinazione_reale(nome);
  const auto permessi = permessi_per(destinazione);
  if (!permessi) return false;
  fs::path cartella = destinazione.parent_path();
  if (cartella.empty()) cartella = ".";
  std::string modello = (cartella / ".spinta-XXXXXX").string();
  const int fd = ::mkstemp(modello.data());
  if (fd < 0) return false;
  if (!scrivi_e_rinomina(fd, modello, destinazione, *permessi, testo)) {
    ::unlink(modello.c_str());
    return false;
  }
  return true;
}

std::optional<std::string> leggi_file(const std::string& nome) {
  // Non-blocking, so that a named pipe cannot hold the program at the open.
  const int fd = ::open(nome.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st;
  std::optional<std::string> testo;
  // Only a regular file can be a layer file; a device or a pipe might never end.
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) testo = leggi_tutto(fd);
  ::close(fd);
  return testo;
}
