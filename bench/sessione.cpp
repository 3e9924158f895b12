// Measures the program's heaviest realistic session against its I/O floor.
//
// The heavy session: keyboard entry of 499 layers, listing, thrust report,
// save, load, listing, thrust report, exit. The floor (pavimento.c) does only
// that session's unavoidable I/O: it reads the same input, lists the
// directory twice, saves and fsyncs the same layer file, fsyncs the
// directory, reads the file back and writes the same standard output.
//
// The floor is built here, at run time, rather than by CMake: the program's
// output depends on the directory it runs in (the listing before a file
// action names the ".dat" files there), so the bytes are captured by running
// the program in the very directory that is then measured, the floor is
// compiled around them with the C compiler CMake found, and its output and
// file are checked byte for byte against the program's before any timing.
// A change of the program's output needs no rebuild of anything.
//
// Each run is a whole process (fork, exec, wait4), timed with the monotonic
// clock from fork to the end of wait4; its peak resident memory is wait4's.
// Rounds run the program (A) and the floor (B) as A B B A after a warm-up;
// a round's ratio is (A + A) / (B + B), which cancels a drift that is linear
// within the round. Working directories: tmpfs (/dev/shm) and the disk (a
// directory under the build tree).
//
// usage: spinta_sessione PROGRAM [ROUNDS]   (ROUNDS at least 41, default 101)

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int strati_pesante = 499;
// The sizes for the growth with the work; the heavy session last.
constexpr int strati_crescita[] = {1, 10, 100, strati_pesante};
constexpr int prove_minime = 41;
constexpr const char* nome_file_strati = "pieno.dat";

std::vector<fs::path> da_rimuovere;

void rimuovi_cartelle() {
  std::error_code ec;
  for (const auto& cartella : da_rimuovere) fs::remove_all(cartella, ec);
}

[[noreturn]] void termina(const std::string& messaggio) {
  std::fprintf(stderr, "spinta_sessione: %s\n", messaggio.c_str());
  std::exit(1);  // the atexit handler removes the scratch directories
}

fs::path cartella_temporanea(const fs::path& dentro, const char* prefisso) {
  std::string modello = (dentro / (std::string(prefisso) + "-XXXXXX")).string();
  if (!::mkdtemp(modello.data())) termina("cannot create a directory in " + dentro.string());
  da_rimuovere.push_back(modello);
  return modello;
}

// The session with `strati` layers typed in (surcharge 10), then listing,
// thrust report, save, load, listing, thrust report, exit.
std::string sessione(int strati) {
  std::string s = "1\n" + std::to_string(strati) + " 10\n";
  for (int i = 1; i <= strati; ++i)
    s += std::to_string(0.5 + i % 3) + " " + std::to_string(17 + i % 4) + " " +
         std::to_string(i % 7) + " " + std::to_string(20 + i % 15) + "\n" + std::to_string(i % 2) +
         "\n";
  return s + "3\n5\n4\n" + nome_file_strati + "\n2\n" + nome_file_strati + "\n3\n5\n6\n";
}

struct misura {
  double secondi;
  long picco_kib;
};

// Puts the file `nome`, opened with `flag`, on descriptor `fd`; in a child
// between fork and exec.
bool metti_su(int fd, const fs::path& nome, int flag) {
  const int aperto = ::open(nome.c_str(), flag, 0644);
  return aperto >= 0 && ::dup2(aperto, fd) == fd && ::close(aperto) == 0;
}

// Runs `argv` as a child in `cartella` with standard input from `ingresso`,
// standard output to `uscita` and, when `errori` is not empty, standard
// error to `errori`. Fails unless it exits with status 0.
misura esegui(const std::vector<std::string>& argv, const fs::path& cartella,
              const fs::path& ingresso, const fs::path& uscita = "/dev/null",
              const fs::path& errori = {}) {
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  constexpr int scrittura = O_WRONLY | O_CREAT | O_TRUNC;
  const auto inizio = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(cartella.c_str()) != 0 || !metti_su(STDIN_FILENO, ingresso, O_RDONLY) ||
        !metti_su(STDOUT_FILENO, uscita, scrittura) ||
        (!errori.empty() && !metti_su(STDERR_FILENO, errori, scrittura)))
      ::_exit(126);
    ::execv(args[0], args.data());
    ::_exit(127);
  }
  int stato = 0;
  rusage uso{};
  if (pid < 0 || ::wait4(pid, &stato, 0, &uso) != pid) termina("cannot run " + argv[0]);
  const std::chrono::duration<double> durata = std::chrono::steady_clock::now() - inizio;
  if (!WIFEXITED(stato) || WEXITSTATUS(stato) != 0)
    termina(argv[0] + " did not exit with status 0 in " + cartella.string());
  return {durata.count(), uso.ru_maxrss};
}

// The peak resident memory of a child that exits at once: what every child
// inherits from this process at fork, so a lower bound of every figure.
long picco_del_solo_fork() {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(0);
  int stato = 0;
  rusage uso{};
  ::wait4(pid, &stato, 0, &uso);
  return uso.ru_maxrss;
}

bool stessi_byte(const fs::path& a, const fs::path& b) {
  std::ifstream fa(a, std::ios::binary), fb(b, std::ios::binary);
  return fa && fb &&
         std::equal(std::istreambuf_iterator<char>(fa), {}, std::istreambuf_iterator<char>(fb), {});
}

void scrivi_file(const fs::path& nome, const std::string& testo) {
  std::ofstream f(nome, std::ios::binary);
  if (!(f << testo)) termina("cannot write " + nome.string());
}

// A path that can stand between the double quotes of an assembler directive.
void controlla_incorporabile(const fs::path& p) {
  if (p.string().find_first_of("\"\\\n") != std::string::npos)
    termina("cannot embed a file whose path holds a quote or a backslash: " + p.string());
}

// A session ready to be measured: its input, the program, its floor and the
// directory, holding only the session's layer file, that both run in.
struct sessione_pronta {
  int strati;
  fs::path ingresso, programma, pavimento, cartella;
  std::uintmax_t byte_uscita, byte_file;
};

// Compiles the floor around the captured output and layer file.
void compila_pavimento(const fs::path& uscita, const fs::path& file, const fs::path& pavimento,
                       const fs::path& lavoro) {
  controlla_incorporabile(uscita);
  controlla_incorporabile(file);
  esegui({SPINTA_CC, "-O2", "-static", "-std=c11", "-Wall", "-Wextra", "-Wpedantic",
          "-DPAVIMENTO_USCITA=\"" + uscita.string() + "\"",
          "-DPAVIMENTO_FILE=\"" + file.string() + "\"",
          std::string("-DPAVIMENTO_NOME=\"") + nome_file_strati + "\"", "-o", pavimento.string(),
          PAVIMENTO_SORGENTE},
         lavoro, "/dev/null");
}

// Makes a new directory in `dove` for the session with `strati` layers and
// brings it to the state of every measured run (the layer file saved by an
// earlier run is there and is listed), captures the program's output and
// file there, builds the floor and checks that the floor writes the same
// bytes and that the program's output is the same from run to run. The
// captures and the floor go in `lavoro`.
sessione_pronta prepara(const fs::path& programma, const fs::path& dove, const fs::path& lavoro,
                        int strati) {
  const std::string n = std::to_string(strati);
  const fs::path cartella = cartella_temporanea(dove, ("strati_" + n).c_str());
  const std::string nome = cartella.filename().string();
  const fs::path ingresso = lavoro / ("sessione_" + n + ".in");
  const fs::path uscita = lavoro / (nome + ".out"), file = lavoro / (nome + ".dat");
  const fs::path pavimento = lavoro / ("pavimento_" + nome), salvato = cartella / nome_file_strati;
  scrivi_file(ingresso, sessione(strati));
  esegui({programma}, cartella, ingresso);
  esegui({programma}, cartella, ingresso, uscita);
  fs::copy_file(salvato, file, fs::copy_options::overwrite_existing);
  compila_pavimento(uscita, file, pavimento, lavoro);

  const fs::path verifica = lavoro / "verifica.bin";
  esegui({pavimento}, cartella, ingresso, verifica);
  if (!stessi_byte(verifica, uscita) || !stessi_byte(salvato, file))
    termina("the floor does not write the program's bytes (" + n + " layers)");
  esegui({programma}, cartella, ingresso, verifica);
  if (!stessi_byte(verifica, uscita) || !stessi_byte(salvato, file))
    termina("the program's output changes from run to run (" + n + " layers)");
  fs::remove(verifica);
  return {
      strati, ingresso, programma, pavimento, cartella, fs::file_size(uscita), fs::file_size(file)};
}

template <typename T>
T mediana(std::vector<T> v) {
  std::sort(v.begin(), v.end());
  const std::size_t m = v.size() / 2;
  return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

struct confronto {
  std::vector<double> rapporti, t_programma, t_pavimento;
  std::vector<long> picco_programma, picco_pavimento;
};

// The figures without the first round's.
confronto scarta_riscaldamento(const confronto& c) {
  const auto senza = [](const auto& v, std::size_t n) {
    return std::vector(v.begin() + n, v.end());
  };
  return {senza(c.rapporti, 1), senza(c.t_programma, 2), senza(c.t_pavimento, 2),
          senza(c.picco_programma, 2), senza(c.picco_pavimento, 2)};
}

// A B B A with the session and its floor.
void quartetto(const sessione_pronta& s, confronto& c) {
  const auto a = [&] { return esegui({s.programma}, s.cartella, s.ingresso); };
  const auto b = [&] { return esegui({s.pavimento}, s.cartella, s.ingresso); };
  const misura a1 = a(), b1 = b(), b2 = b(), a2 = a();
  c.rapporti.push_back((a1.secondi + a2.secondi) / (b1.secondi + b2.secondi));
  for (const misura& m : {a1, a2}) {
    c.t_programma.push_back(m.secondi);
    c.picco_programma.push_back(m.picco_kib);
  }
  for (const misura& m : {b1, b2}) {
    c.t_pavimento.push_back(m.secondi);
    c.picco_pavimento.push_back(m.picco_kib);
  }
}

// `prove` rounds after a warm-up; each round measures every session in turn,
// so that a slow spell of the machine falls on all of them alike.
std::vector<confronto> confronta(const std::vector<sessione_pronta>& sessioni, int prove) {
  std::vector<confronto> c(sessioni.size());
  for (int i = -1; i < prove; ++i)
    for (std::size_t k = 0; k < sessioni.size(); ++k) quartetto(sessioni[k], c[k]);
  for (confronto& uno : c) uno = scarta_riscaldamento(uno);
  return c;
}

// The type of the file system that holds `p`, from the longest mount point
// above it.
std::string file_system(const fs::path& p) {
  const std::string dove = fs::canonical(p).string();
  std::ifstream montaggi("/proc/self/mounts");
  std::string dispositivo, punto, tipo, resto, trovato = "?";
  std::size_t lunghezza = 0;
  while (montaggi >> dispositivo >> punto >> tipo && std::getline(montaggi, resto)) {
    const bool sopra = dove.compare(0, punto.size(), punto) == 0 &&
                       (punto == "/" || dove.size() == punto.size() || dove[punto.size()] == '/');
    if (sopra && punto.size() >= lunghezza) {
      lunghezza = punto.size();
      trovato = tipo;
    }
  }
  return trovato;
}

void stampa_confronto(const char* nome, const sessione_pronta& s, const confronto& c) {
  const auto [minimo, massimo] = std::minmax_element(c.rapporti.begin(), c.rapporti.end());
  std::printf("%-6s %-8s %8.2f %6.2f %6.2f %12.3f %10.3f\n", nome, file_system(s.cartella).c_str(),
              mediana(c.rapporti), *minimo, *massimo, mediana(c.t_programma) * 1e3,
              mediana(c.t_pavimento) * 1e3);
}

std::optional<fs::path> valgrind() {
  const char* path = std::getenv("PATH");
  std::string cartelle = path ? path : "/usr/bin:/bin";
  for (std::size_t inizio = 0; inizio <= cartelle.size();) {
    std::size_t fine = cartelle.find(':', inizio);
    if (fine == std::string::npos) fine = cartelle.size();
    const fs::path candidato = fs::path(cartelle.substr(inizio, fine - inizio)) / "valgrind";
    if (::access(candidato.c_str(), X_OK) == 0) return candidato;
    inizio = fine + 1;
  }
  return std::nullopt;
}

// The instructions that callgrind counts in one run of `programma`, from the
// "summary:" (or "totals:") line of its output file.
long long istruzioni(const fs::path& valgrind, const fs::path& programma, const sessione_pronta& s,
                     const fs::path& lavoro) {
  const fs::path uscita = lavoro / "callgrind.out";
  esegui({valgrind, "--tool=callgrind", "--callgrind-out-file=" + uscita.string(), programma},
         s.cartella, s.ingresso, "/dev/null", lavoro / "valgrind.log");
  std::ifstream f(uscita);
  long long totale = -1;
  for (std::string riga; std::getline(f, riga);)
    if (riga.rfind("summary:", 0) == 0 || (totale < 0 && riga.rfind("totals:", 0) == 0))
      totale = std::atoll(riga.c_str() + riga.find(':') + 1);
  if (totale < 0) termina("no summary line in " + uscita.string());
  return totale;
}

void stampa_istruzioni(const sessione_pronta& s, const fs::path& lavoro) {
  const auto vg = valgrind();
  if (!vg) {
    std::printf("\ninstructions: valgrind not found, not counted\n");
    return;
  }
  const long long programma = istruzioni(*vg, s.programma, s, lavoro);
  const long long pavimento = istruzioni(*vg, s.pavimento, s, lavoro);
  std::printf("\ninstructions (callgrind): heavy session %.3f M, floor %.3f M\n", programma / 1e6,
              pavimento / 1e6);
}

// Each size's gap: median session - median floor, in seconds.
struct scarti_crescita {
  std::vector<int> strati;
  std::vector<double> scarti;

  double di(int n) const {
    const auto i = std::find(strati.begin(), strati.end(), n) - strati.begin();
    return scarti.at(static_cast<std::size_t>(i));
  }
  // The cost of each layer added from `da` to `a` layers, which leaves out
  // what the program's start costs beyond the floor's.
  double aggiunto(int da, int a) const { return (di(a) - di(da)) / (a - da); }
};

// Growth is linear when a layer added from 100 to 499 costs what one added
// from 10 to 100 does, within 25 %.
void stampa_crescita(const std::vector<sessione_pronta>& sessioni,
                     const std::vector<confronto>& serie) {
  std::printf("\ngrowth on tmpfs: gap = median session - median floor\n");
  std::printf("%6s %12s %10s %16s %18s\n", "layers", "session ms", "floor ms", "us gap / layers",
              "us per added one");
  scarti_crescita c;
  for (std::size_t k = 0; k < sessioni.size(); ++k) {
    const double ts = mediana(serie[k].t_programma), tp = mediana(serie[k].t_pavimento);
    const int n = sessioni[k].strati;
    c.strati.push_back(n);
    c.scarti.push_back(ts - tp);
    std::printf("%6d %12.3f %10.3f %16.2f", n, ts * 1e3, tp * 1e3, (ts - tp) / n * 1e6);
    if (k > 0) std::printf(" %18.2f", c.aggiunto(c.strati[k - 1], n) * 1e6);
    std::printf("\n");
  }
  const double rapporto = c.aggiunto(100, strati_pesante) / c.aggiunto(10, 100);
  std::printf("per layer added, 100 to 499 / 10 to 100 = %.2f: %s (linear within +-25 %%)\n",
              rapporto, rapporto >= 0.75 && rapporto <= 1.25 ? "lineare" : "non lineare");
  std::printf("  (gap / layers, 499 against 100, which carries the start-up gap: %.2f)\n",
              c.di(strati_pesante) / strati_pesante / (c.di(100) / 100));
}

std::string modello_cpu() {
  std::ifstream cpu("/proc/cpuinfo");
  for (std::string riga; std::getline(cpu, riga);)
    if (riga.rfind("model name", 0) == 0) return riga.substr(riga.find(':') + 2);
  return "?";
}

void stampa_intestazione(const sessione_pronta& s, int prove) {
  std::printf("machine: %ld CPUs online, %s\n", ::sysconf(_SC_NPROCESSORS_ONLN),
              modello_cpu().c_str());
  std::printf("program: %s\n", s.programma.c_str());
  std::printf("heavy session: %d layers, %ju bytes of output, a layer file of %ju bytes\n",
              s.strati, s.byte_uscita, s.byte_file);
  std::printf("rounds: %d of A B B A after a warm-up (A the session, B its floor)\n\n", prove);
  std::printf("%-6s %-8s %8s %6s %6s %12s %10s\n", "where", "fs", "median", "min", "max",
              "session ms", "floor ms");
}

void misura_tutto(const fs::path& programma, int prove) {
  const fs::path lavoro = cartella_temporanea(CARTELLA_DISCO, "banco");
  const fs::path tmpfs = cartella_temporanea("/dev/shm", "spinta-banco");

  std::vector<sessione_pronta> crescita;
  for (const int strati : strati_crescita)
    crescita.push_back(prepara(programma, tmpfs, lavoro, strati));
  const sessione_pronta& pesante = crescita.back();
  const sessione_pronta su_disco = prepara(programma, lavoro, lavoro, strati_pesante);
  stampa_intestazione(pesante, prove);

  const long picco_fork = picco_del_solo_fork();
  const std::vector<confronto> serie = confronta(crescita, prove);
  const confronto& pesante_tmpfs = serie.back();
  stampa_confronto("tmpfs", pesante, pesante_tmpfs);
  stampa_confronto("disk", su_disco, confronta({su_disco}, prove).front());
  std::printf("budget: heavy/floor <= 2.5 on tmpfs (median), target 1.5: %s\n",
              mediana(pesante_tmpfs.rapporti) <= 2.5 ? "within" : "over");

  std::printf("\npeak resident memory (median): heavy session %ld KiB, floor %ld KiB\n",
              mediana(pesante_tmpfs.picco_programma), mediana(pesante_tmpfs.picco_pavimento));
  std::printf("  (a child of this driver that exits at once: %ld KiB, a lower bound of both)\n",
              picco_fork);
  stampa_istruzioni(pesante, lavoro);
  stampa_crescita(crescita, serie);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: %s PROGRAM [ROUNDS]\n", argv[0]);
    return 2;
  }
  const int prove = argc > 2 ? std::atoi(argv[2]) : 101;
  if (prove < prove_minime) termina("at least 41 rounds");
  std::atexit(rimuovi_cartelle);
  try {
    misura_tutto(fs::absolute(argv[1]), prove);
  } catch (const std::exception& e) {  // a file that is not there, for one
    termina(e.what());
  }
  return 0;
}
