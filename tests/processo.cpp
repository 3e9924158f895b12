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

struct avvio {
  std::array<int, 3> descrittori;      // the child's 0, 1 and 2, or chiuso
  std::vector<std::string> argomenti;  // after the program's name
  rlim_t limite_file = RLIM_INFINITY;
};

// Moves the caller's descriptors out of the way of 0, 1 and 2 first, so that
// putting one in place cannot close another.
void metti_descrittori(const std::array<int, 3>& descrittori) {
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
}

[[noreturn]] void figlio(const avvio& a, const std::filesystem::path& cartella) {
  metti_descrittori(a.descrittori);
  if (::chdir(cartella.c_str()) != 0) ::_exit(126);
  if (a.limite_file != RLIM_INFINITY) {
    // The program itself must keep the signal from killing it.
    std::signal(SIGXFSZ, SIG_DFL);
    const rlimit limite{a.limite_file, a.limite_file};
    ::setrlimit(RLIMIT_FSIZE, &limite);
  }
  std::vector<char*> argv{const_cast<char*>("spinta")};
  for (const auto& argomento : a.argomenti) argv.push_back(const_cast<char*>(argomento.c_str()));
  argv.push_back(nullptr);
  ::execv(SPINTA_EXE, argv.data());
  ::_exit(127);
}

pid_t avvia(const avvio& a, const std::filesystem::path& cartella) {
  const pid_t pid = ::fork();
  if (pid < 0) std::abort();
  if (pid == 0) figlio(a, cartella);
  return pid;
}

}  // namespace

pid_t avvia_spinta(const std::array<int, 3>& descrittori, const std::filesystem::path& cartella) {
  return avvia({descrittori, {}}, cartella);
}

std::string testo_fino_alla_fine(int fd) {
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
  return esegui_comando_spinta({}, cartella, ingresso, nullptr, limite_file);
}

esito_processo esegui_comando_spinta(const std::vector<std::string>& argomenti,
                                     const std::filesystem::path& cartella,
                                     const std::string& ingresso, const char* uscita,
                                     rlim_t limite_file) {
  const int in = file_in_memoria(ingresso);
  const int err = file_in_memoria("");
  int tubo[2];
  if (::pipe(tubo) != 0) std::abort();
  const int out = uscita ? ::open(uscita, O_WRONLY) : tubo[1];
  if (out < 0) std::abort();
  const pid_t pid = avvia({{in, out, err}, argomenti, limite_file}, cartella);
  ::close(in);
  ::close(tubo[1]);
  if (uscita) ::close(out);
  esito_processo esito;
  esito.uscita = testo_fino_alla_fine(tubo[0]);
  ::close(tubo[0]);
  esito.stato = stato_finale(pid);
  ::lseek(err, 0, SEEK_SET);
  esito.errori = testo_fino_alla_fine(err);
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

variabile_di_prova::variabile_di_prova(const char* nome, const std::string& valore) : nome_(nome) {
  if (const char* v = std::getenv(nome)) prima_ = v;
  ::setenv(nome, valore.c_str(), 1);
}

variabile_di_prova::~variabile_di_prova() {
  if (prima_)
    ::setenv(nome_, prima_->c_str(), 1);
  else
    ::unsetenv(nome_);
}
