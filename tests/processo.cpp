#include "tests/processo.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>

int file_in_memoria(const std::string& testo) {
  const int fd = ::memfd_create("testo", 0);
  if (fd < 0) std::abort();
  if (::write(fd, testo.data(), testo.size()) != static_cast<ssize_t>(testo.size())) std::abort();
  ::lseek(fd, 0, SEEK_SET);
  return fd;
}

namespace {

[[noreturn]] void figlio(int ingresso, int uscita, const std::filesystem::path& cartella,
                         rlim_t limite_file) {
  ::dup2(ingresso, STDIN_FILENO);
  ::dup2(uscita, STDOUT_FILENO);
  if (::chdir(cartella.c_str()) != 0) ::_exit(126);
  if (limite_file != RLIM_INFINITY) {
    // The program itself must keep the signal from killing it.
    std::signal(SIGXFSZ, SIG_DFL);
    const rlimit limite{limite_file, limite_file};
    ::setrlimit(RLIMIT_FSIZE, &limite);
  }
  ::execl(SPINTA_EXE, "spinta", static_cast<char*>(nullptr));
  ::_exit(127);
}

// Moves the caller's descriptors out of the way of 0, 1 and 2 first, so that
// putting one in place cannot close another.
[[noreturn]] void figlio_con(const std::array<int, 3>& descrittori,
                             const std::filesystem::path& cartella) {
  int alti[3];
  for (int i = 0; i < 3; ++i)
    alti[i] = descrittori[i] == chiuso ? chiuso : ::fcntl(descrittori[i], F_DUPFD, 10);
  for (int i = 0; i < 3; ++i) {
    if (alti[i] == chiuso)
      ::close(i);
    else
      ::dup2(alti[i], i);
  }
  for (const int fd : alti)
    if (fd != chiuso) ::close(fd);
  if (::chdir(cartella.c_str()) != 0) ::_exit(126);
  ::execl(SPINTA_EXE, "spinta", static_cast<char*>(nullptr));
  ::_exit(127);
}

}  // namespace

pid_t avvia_spinta(const std::array<int, 3>& descrittori, const std::filesystem::path& cartella) {
  const pid_t pid = ::fork();
  if (pid < 0) std::abort();
  if (pid == 0) figlio_con(descrittori, cartella);
  return pid;
}

std::string leggi_descrittore(int fd) {
  std::string testo;
  char blocco[65536];
  ssize_t n;
  while ((n = ::read(fd, blocco, sizeof blocco)) > 0)
    testo.append(blocco, static_cast<std::size_t>(n));
  return testo;
}

int stato_finale(pid_t pid) {
  int stato = 0;
  ::waitpid(pid, &stato, 0);
  return WIFEXITED(stato) ? WEXITSTATUS(stato) : -1;
}

esito_processo esegui_spinta(const std::string& ingresso, const std::filesystem::path& cartella,
                             rlim_t limite_file) {
  const int in = file_in_memoria(ingresso);
  int tubo[2];
  if (::pipe(tubo) != 0) std::abort();
  const pid_t pid = ::fork();
  if (pid == 0) figlio(in, tubo[1], cartella, limite_file);
  ::close(in);
  ::close(tubo[1]);
  esito_processo esito;
  char blocco[65536];
  ssize_t n;
  while ((n = ::read(tubo[0], blocco, sizeof blocco)) > 0) esito.uscita.append(blocco, n);
  ::close(tubo[0]);
  int stato = 0;
  ::waitpid(pid, &stato, 0);
  if (WIFEXITED(stato)) esito.stato = WEXITSTATUS(stato);
  return esito;
}

namespace {

std::string leggi_descrittore_intero(int fd) {
  std::string testo;
  char blocco[65536];
  ssize_t n;
  while ((n = ::read(fd, blocco, sizeof blocco)) > 0) testo.append(blocco, n);
  return testo;
}

[[noreturn]] void figlio_comando(const std::vector<std::string>& argomenti, int ingresso,
                                 int uscita, int errori, const std::filesystem::path& cartella) {
  ::dup2(ingresso, STDIN_FILENO);
  ::dup2(uscita, STDOUT_FILENO);
  ::dup2(errori, STDERR_FILENO);
  if (::chdir(cartella.c_str()) != 0) ::_exit(126);
  std::vector<char*> argv{const_cast<char*>("spinta")};
  for (const auto& a : argomenti) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  ::execv(SPINTA_EXE, argv.data());
  ::_exit(127);
}

}  // namespace

esito_processo esegui_comando_spinta(const std::vector<std::string>& argomenti,
                                     const std::filesystem::path& cartella,
                                     const std::string& ingresso, const char* uscita) {
  const int in = file_in_memoria(ingresso);
  const int err = file_in_memoria("");
  int tubo[2];
  if (::pipe(tubo) != 0) std::abort();
  const int out = uscita ? ::open(uscita, O_WRONLY) : tubo[1];
  if (out < 0) std::abort();
  const pid_t pid = ::fork();
  if (pid == 0) figlio_comando(argomenti, in, out, err, cartella);
  ::close(in);
  ::close(tubo[1]);
  if (uscita) ::close(out);
  esito_processo esito;
  esito.uscita = leggi_descrittore_intero(tubo[0]);
  ::close(tubo[0]);
  int stato = 0;
  ::waitpid(pid, &stato, 0);
  if (WIFEXITED(stato)) esito.stato = WEXITSTATUS(stato);
  ::lseek(err, 0, SEEK_SET);
  esito.errori = leggi_descrittore_intero(err);
  ::close(err);
  return esito;
}

cartella_temporanea::cartella_temporanea() {
  std::string modello = (std::filesystem::temp_directory_path() / "spinta-test-XXXXXX").string();
  if (!::mkdtemp(modello.data())) std::abort();
  percorso_ = modello;
}

cartella_temporanea::~cartella_temporanea() {
  std::error_code ec;
  std::filesystem::permissions(percorso_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(percorso_, ec);
}

std::string leggi_tutto(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream testo;
  testo << in.rdbuf();
  return testo.str();
}

void scrivi_tutto(const std::filesystem::path& file, const std::string& testo) {
  std::ofstream(file, std::ios::binary) << testo;
}
