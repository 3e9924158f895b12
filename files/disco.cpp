#include "files/disco.h"

#include <fcntl.h>
#include <signal.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

constexpr int massimo_collegamenti = 40;  // as the kernel's own limit

errore_disco fallito(passo_disco passo) { return {passo, errno}; }

bool contiene_nul(const std::string& nome) { return nome.find('\0') != std::string::npos; }

fs::path cartella_di(const fs::path& p) {
  fs::path cartella = p.parent_path();
  return cartella.empty() ? fs::path(".") : cartella;
}

// The signals that would end the program half-way through a save. They are
// the process's state, not file calls, so they stay out of sistema.
sigset_t trattieni_segnali() {
  sigset_t segnali, prima;
  sigemptyset(&segnali);
  for (const int s : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&segnali, s);
  sigprocmask(SIG_BLOCK, &segnali, &prima);
  return prima;
}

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
// for a new file. A target that cannot be looked at is refused, and one that exists but is not a regular file (a device,
// a pipe, a directory) is refused: renaming over it would destroy it.
errore_disco permessi_per(sistema& so, const fs::path& destinazione, mode_t& permessi) {
  struct stat st;
  if (so.stat(destinazione.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) return {passo_disco::non_regolare, 0};
    permessi = st.st_mode & 07777;
    return {};
  }
  if (errno != ENOENT) return fallito(passo_disco::destinazione);  // only "no such file" is new
  const mode_t maschera = ::umask(0);
  ::umask(maschera);
  permessi = 0666 & ~maschera;
  return {};
}

errore_disco scrivi_tutto(sistema& so, int fd, std::string_view testo) {
  while (!testo.empty()) {
    const ssize_t n = so.write(fd, testo.data(), testo.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fallito(passo_disco::scrittura);
    if (n == 0) return {passo_disco::scrittura, EIO};
    testo.remove_prefix(static_cast<std::size_t>(n));
  }
  return {};
}

errore_disco riempi_temporaneo(sistema& so, int fd, mode_t permessi, std::string_view testo) {
  if (so.fchmod(fd, permessi) != 0) return fallito(passo_disco::permessi);
  if (const auto e = scrivi_tutto(so, fd, testo); !e.riuscito()) return e;
  if (so.fsync(fd) != 0) return fallito(passo_disco::sincronizzazione);
  return {};
}

errore_disco rinomina_e_sincronizza(sistema& so, int cartella, const std::string& temporaneo,
                                    const fs::path& destinazione) {
  if (so.rename(temporaneo.c_str(), destinazione.c_str()) != 0)
    return fallito(passo_disco::rinomina);
  // From here on the new file is in place, but until the directory is on
  // disk a crash may bring back the old one. A failed flush is a failed save
  // all the same: the user cannot count on the new file.
  if (so.fsync(cartella) != 0) return fallito(passo_disco::sincronizzazione_cartella);
  return {};
}

// Fills the temporary file, closes it and renames it over the target.
errore_disco completa(sistema& so, int fd, const std::string& temporaneo,
                      const fs::path& destinazione, mode_t permessi, std::string_view testo) {
  errore_disco e = riempi_temporaneo(so, fd, permessi, testo);
  // close is checked even after a failure: it may be where a full disk shows
  if (so.close(fd) != 0 && e.riuscito()) e = fallito(passo_disco::chiusura);
  if (!e.riuscito()) return e;
  const int cartella = so.open(cartella_di(destinazione).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (cartella < 0) return fallito(passo_disco::cartella);
  e = rinomina_e_sincronizza(so, cartella, temporaneo, destinazione);
  so.close(cartella);
  return e;
}

errore_disco leggi_tutto(sistema& so, int fd, std::string& testo) {
  char blocco[16384];
  while (testo.size() <= dimensione_massima_file) {
    const std::size_t voluti = std::min(sizeof blocco, dimensione_massima_file + 1 - testo.size());
    const ssize_t n = so.read(fd, blocco, voluti);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fallito(passo_disco::lettura);
    if (n == 0) return {};
    testo.append(blocco, static_cast<std::size_t>(n));
  }
  return {passo_disco::troppo_grande, EFBIG};  // the rest is never read
}

errore_disco salva_con_segnali_trattenuti(const std::string& nome, std::string_view testo,
                                          sistema& so) {
  const fs::path destinazione = destinazione_reale(nome);
  mode_t permessi = 0;
  if (const auto e = permessi_per(so, destinazione, permessi); !e.riuscito()) return e;
  std::string temporaneo = (cartella_di(destinazione) / ".spinta-XXXXXX").string();
  const int fd = so.mkstemp(temporaneo.data());
  if (fd < 0) return fallito(passo_disco::crea_temporaneo);
  const errore_disco e = completa(so, fd, temporaneo, destinazione, permessi, testo);
  if (!e.riuscito() && e.passo != passo_disco::sincronizzazione_cartella)
    so.unlink(temporaneo.c_str());
  return e;
}

}  // namespace

std::string descrizione(const errore_disco& errore) {
  if (errore.passo == passo_disco::non_regolare) return "non e' un file regolare";
  return std::strerror(errore.numero);
}

errore_disco salva_file(const std::string& nome, std::string_view testo, sistema& so) {
  if (contiene_nul(nome)) return {passo_disco::nome_non_valido, EINVAL};
  const sigset_t prima = trattieni_segnali();
  const errore_disco e = salva_con_segnali_trattenuti(nome, testo, so);
  sigprocmask(SIG_SETMASK, &prima, nullptr);  // a signal held back is delivered here
  return e;
}

file_letto leggi_file(const std::string& nome, sistema& so) {
  file_letto letto;
  if (contiene_nul(nome)) {
    letto.errore = {passo_disco::nome_non_valido, EINVAL};
    return letto;
  }
  // Non-blocking, so that a named pipe cannot hold the program at the open.
  const int fd = so.open(nome.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    letto.errore = fallito(passo_disco::apertura);
    return letto;
  }
  struct stat st;
  if (so.fstat(fd, &st) != 0)
    letto.errore = fallito(passo_disco::apertura);
  else if (!S_ISREG(st.st_mode))  // a device or a pipe might never end
    letto.errore = {passo_disco::non_regolare, 0};
  else
    letto.errore = leggi_tutto(so, fd, letto.testo);
  so.close(fd);
  if (!letto.errore.riuscito()) letto.testo.clear();
  return letto;
}
