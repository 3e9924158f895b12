// spinta-foglio as anyone may run it: hostile arguments and input, a parent
// that dies, a temporary directory or a destination short of space (then
// through spinta too, which must keep the old workbook).

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "files/formato.h"
#include "tests/processo.h"
#include "tests/strati_prova.h"

namespace fs = std::filesystem;

namespace {

const fs::path file_prova = SPINTA_FILE;
constexpr int saltato = 77;  // what a child exits with when the machine cannot set up the case

struct comando {
  std::string programma;
  std::vector<std::string> argomenti;  // after the program's name
  std::string ingresso;                // its whole standard input
  fs::path cartella;
  std::vector<std::pair<std::string, std::string>> ambiente;  // set for it
};

struct fine {
  int stato = 0;  // as waitpid gives it
  std::string uscita, errori;
};

// Runs c in a child that first runs prima (when given) and exits with what
// it returns unless that is 0.
fine esegui(const comando& c, const std::function<int()>& prima = {}) {
  const int in = file_in_memoria(c.ingresso), out = file_in_memoria(""), err = file_in_memoria("");
  const pid_t pid = ::fork();
  if (pid < 0) std::abort();
  if (pid == 0) {
    if (prima)
      if (const int e = prima(); e != 0) ::_exit(e);
    if (::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0) ::_exit(126);
    if (::chdir(c.cartella.c_str()) != 0) ::_exit(126);
    for (const auto& [nome, valore] : c.ambiente) ::setenv(nome.c_str(), valore.c_str(), 1);
    std::vector<char*> argv{const_cast<char*>(c.programma.c_str())};
    for (const std::string& a : c.argomenti) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(c.programma.c_str(), argv.data());
    ::_exit(127);
  }
  fine f;
  ::waitpid(pid, &f.stato, 0);
  for (const auto& [fd, testo] : {std::pair{out, &f.uscita}, std::pair{err, &f.errori}}) {
    ::lseek(fd, 0, SEEK_SET);
    *testo = testo_fino_alla_fine(fd);
  }
  for (const int fd : {in, out, err}) ::close(fd);
  return f;
}

bool uscito_con(const fine& f, int stato) {
  return WIFEXITED(f.stato) && WEXITSTATUS(f.stato) == stato;
}

// Whether testo is prima, a number in decimal digits no larger than
// massimo, then dopo.
bool con_numero(const std::string& testo, const std::string& prima, const std::string& dopo,
                unsigned long massimo) {
  if (testo.size() < prima.size() + dopo.size() || !testo.starts_with(prima) ||
      !testo.ends_with(dopo))
    return false;
  const std::string numero = testo.substr(prima.size(), testo.size() - prima.size() - dopo.size());
  return !numero.empty() && numero.find_first_not_of("0123456789") == std::string::npos &&
         std::stoul(numero) <= massimo;
}

// The options spinta gives the writer for muro.dat, after --uscita PATH.
std::vector<std::string> opzioni_di_muro(std::vector<std::string> altre = {}) {
  std::vector<std::string> v = {"--programma", "spinta 1.0", "--data", "2026-01-01",
                                "--creato",    "1767225600", "--file", "muro.dat"};
  v.insert(v.end(), altre.begin(), altre.end());
  return v;
}

class FoglioDiretto : public ::testing::Test {
 protected:
  fs::path file(const char* nome) const { return d_.percorso() / nome; }
  fine scrivi(std::vector<std::string> argomenti, const std::string& ingresso) const {
    return esegui({SPINTA_FOGLIO, std::move(argomenti), ingresso, d_.percorso(), {}});
  }
  std::string muro() const { return leggi_tutto(file_prova / "muro.dat"); }
  cartella_temporanea d_;
};

// Every argument and every input a writer may be handed: a usage error (2)
// or a refusal (1), each with its one line, never a crash, and nothing left
// at --uscita. The last second of 9999 and the same options' good values
// are written, so that the table's refusals are the values' own.
TEST_F(FoglioDiretto, HostileArgumentsAndInputAreRefusedInOneLine) {
  const std::string muro = this->muro();
  const std::string strato_nan = [&] {
    std::string t = muro;
    t.replace(t.find("12.000000"), 9, "nan");  // γ of layer 1
    return t;
  }();
  const std::string strato_inf = [&] {
    std::string t = muro;
    t.replace(t.find("92.000000"), 9, "inf");  // sv of layer 2
    return t;
  }();
  const std::string risultato_falso = [&] {
    std::string t = muro;
    t.replace(t.find("6.991746"), 8, "7.991746");  // sa2 of layer 1
    return t;
  }();
  const struct {
    std::vector<std::string> argomenti;  // after --uscita a.xlsx, with muro.dat's own options
    std::string ingresso;
    int stato;
    std::string errori;  // the line without "spinta-foglio: " and its end
  } casi[] = {
      {{"--creato", "1"}, muro, 2, "opzione ripetuta: --creato"},  // once more after muro.dat's
      {{}, "", 1, "lo standard input non è un file di strati valido (riga 1)"},
      {{}, "STRATO \r\n1.0\r\n", 1, "lo standard input non è un file di strati valido (riga 3)"},
      {{},
       std::string("\x00\xff\x1b[2J", 5),
       1,
       "lo standard input non è un file di strati valido (riga 1)"},
      {{},
       strato_nan,
       1,
       "lo standard input non passa i controlli dei documenti (strato 1, un valore infinito o "
       "NaN)"},
      {{},
       strato_inf,
       1,
       "lo standard input non passa i controlli dei documenti (strato 2, un valore infinito o "
       "NaN)"},
      {{}, risultato_falso, 1, "lo standard input non passa i controlli dei documenti (strato 1)"},
      {{"--titolo", std::string(32768, 'a')},
       muro,
       1,
       "un testo supera i 32 767 caratteri che una cella contiene"},
      {{"--kh", "nan", "--kv", "0", "--psi2", "1"}, muro, 2, "valore non numerico di --kh: nan"},
      {{"--kh", "0.1", "--kv", "inf", "--psi2", "1"}, muro, 2, "valore non numerico di --kv: inf"},
      {{"--kh", "0.1", "--kv", "0", "--psi2", "1e999"},
       muro,
       2,
       "valore fuori intervallo di --psi2: 1e999"},
      {{"--kh", "1", "--kv", "0", "--psi2", "1"}, muro, 2, "valore non minore di 1 per --kh: 1"},
      {{"--kh", "-0.1", "--kv", "0", "--psi2", "1"}, muro, 2, "valore minore di 0 per --kh: -0.1"},
      {{"--kh", "0x1p-3", "--kv", "0", "--psi2", "1"},
       muro,
       2,
       "valore non numerico di --kh: 0x1p-3"},
      {{"--kh", "0.1", "--kv", "0", "--psi2", "1.5"},
       muro,
       2,
       "valore maggiore di 1 per --psi2: 1.5"},
      {{"--kv", "0.1"}, muro, 2, "--kv senza --kh"},
      {{"--psi2", "0.5"}, muro, 2, "--psi2 senza --kh né --ag"},
      {{"--kh", "0.1", "--ag", "0.2"},
       muro,
       2,
       "--kh e --ag insieme: i coefficienti sismici si danno (--kh) o si ricavano dal sito (--ag), "
       "non nei due modi"},
      {{"--kh", "0.1", "--kh", "0.2"}, muro, 2, "opzione ripetuta: --kh"},
      {{"--ntc", "--ntc"}, muro, 2, "opzione ripetuta: --ntc"},
      {{"--genitore", "0"}, muro, 2, "valore non valido per --genitore: 0"},
      {{"--genitore", "99999999999"}, muro, 2, "valore non valido per --genitore: 99999999999"},
      {{"--titolo", "a", "--titolo", "b"}, muro, 2, "opzione ripetuta: --titolo"},
      {{"--boh"}, muro, 2, "opzione sconosciuta o senza valore: --boh"},
      {{"--titolo"}, muro, 2, "opzione sconosciuta o senza valore: --titolo"},
      {{"x\x1b]0;titolo\x07"}, muro, 2, "argomento in più: x?]0;titolo?"},
      {{"--muro", "5,0.3,0.6,0.8,2.4,0.6,25,-,-", "--fondazione", "19,-,0,30,45,0"},
       muro,
       2,
       "valore fuori intervallo per --fondazione, attrito_base: 45 (maggiore di phi)"},
      // a job's declared records that are not the layers of its input
      {{"--sovraccarico", "4", "--pesi-dichiarati", "12,-", "--nome", "a"},
       muro,
       1,
       "1 record di --pesi-dichiarati per 3 strati dello standard input"},
      {{"--sovraccarico", "4", "--pesi-dichiarati", "12,-;-,16;18,-", "--nome", "a", "--nome", "b",
        "--nome", "c"},
       muro,
       1,
       "strato 2: il peso di volume dello standard input non è quello di --pesi-dichiarati"},
      {{"--muro", "5,0.3,0.6,0.8,2.4,0.6,25,-,-"},
       muro,
       2,
       "--muro senza --fondazione o --fondazione senza --muro: vanno insieme"},
      // muro.dat is 8 m deep, short of the wall's 7.5 + 0.6
      {{"--muro", "7.5,0.3,0.6,0.8,2.4,0.6,25,-,-", "--fondazione", "19,-,0,30,-,0"},
       muro,
       1,
       "gli strati dello standard input arrivano a 8 m, meno dell'altezza del dorso virtuale del "
       "muro H = 8.1 m"},
  };
  const auto riga = [](const std::string& motivo, int stato) {
    return "spinta-foglio: " + motivo +
           (stato == 2 ? " (spinta-foglio si usa tramite spinta relazione --xlsx)\n" : "\n");
  };
  for (const auto& c : casi) {
    std::vector<std::string> argomenti = {"--uscita", "a.xlsx"};
    const auto proprie = opzioni_di_muro(c.argomenti);
    argomenti.insert(argomenti.end(), proprie.begin(), proprie.end());
    const fine f = scrivi(argomenti, c.ingresso);
    EXPECT_TRUE(uscito_con(f, c.stato)) << c.errori << ": status " << f.stato;
    EXPECT_EQ(f.errori, riga(c.errori, c.stato));
    EXPECT_FALSE(fs::exists(file("a.xlsx"))) << c.errori;
    fs::remove(file("a.xlsx"));
  }
  // The creation time: decimal digits up to the last second of 9999.
  const struct {
    std::string creato;
    int stato;
  } istanti[] = {{"99999999999999999999", 2},
                 {"253402300800", 2},
                 {"-1", 2},
                 {"1e9", 2},
                 {"", 2},
                 {" 5", 2},
                 {"0", 0},
                 {"253402300799", 0}};
  for (const auto& c : istanti) {
    const fine f = scrivi({"--uscita", "a.xlsx", "--creato", c.creato}, muro);
    EXPECT_TRUE(uscito_con(f, c.stato)) << c.creato << ": status " << f.stato;
    EXPECT_EQ(f.errori, c.stato == 0 ? "" : riga("valore non valido per --creato: " + c.creato, 2));
    EXPECT_EQ(fs::exists(file("a.xlsx")), c.stato == 0) << c.creato;
    fs::remove(file("a.xlsx"));
  }
  const fine f = scrivi({"--uscita", "a.xlsx", "--kh", "0.1", "--kv", "0.05", "--psi2", "1",
                         "--kh-ribaltamento", "0.15", "--ntc", "--titolo", "Muro", "--muro",
                         "5,0.3,0.6,0.8,2.4,0.6,25,-,-", "--fondazione", "19,-,0,30,-,0"},
                        muro);
  EXPECT_TRUE(uscito_con(f, 0)) << f.errori;
  EXPECT_EQ(leggi_tutto(file("a.xlsx")).rfind("PK\x03\x04", 0), 0u);
}

// The writer takes SIGKILL when its parent dies (PR_SET_PDEATHSIG). A
// subreaper S starts P, which starts the writer on a pipe that S holds open
// too, so that the writer waits on its input for ever unless it is killed;
// once it waits there, S kills P and waits for the writer, which comes back
// to it. S's exit status says how it went: 0 the writer died of SIGKILL.
TEST_F(FoglioDiretto, ItDiesWithItsParent) {
  const std::string uscita = file("a.xlsx");
  const pid_t s = ::fork();
  ASSERT_GE(s, 0);
  if (s == 0) {
    if (::prctl(PR_SET_CHILD_SUBREAPER, 1) != 0) ::_exit(saltato);
    int ingresso[2], notizia[2];
    if (::pipe(ingresso) != 0 || ::pipe(notizia) != 0) ::_exit(126);
    const pid_t p = ::fork();
    if (p == 0) {
      const pid_t g = ::fork();
      if (g == 0) {
        ::dup2(ingresso[0], 0);
        ::execl(SPINTA_FOGLIO, "spinta-foglio", "--uscita", uscita.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
      }
      [[maybe_unused]] const ssize_t n = ::write(notizia[1], &g, sizeof g);
      for (;;) ::pause();
    }
    pid_t g = -1;
    if (::read(notizia[0], &g, sizeof g) != sizeof g) ::_exit(126);
    // Waiting on its standard input: the system call is read, on fd 0.
    const std::string in_attesa = std::to_string(SYS_read) + " 0x0 ";
    bool attende = false;
    for (int i = 0; i < 6000 && !attende; ++i) {
      std::ifstream f("/proc/" + std::to_string(g) + "/syscall");
      std::string riga;
      std::getline(f, riga);
      attende = riga.starts_with(in_attesa);
      if (!attende) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const auto fallito = [&](int esito) {
      ::kill(g, SIGKILL);
      ::_exit(esito);
    };
    if (!attende) fallito(3);
    ::kill(p, SIGKILL);
    ::waitpid(p, nullptr, 0);
    int stato = 0;
    pid_t finito = 0;
    for (int i = 0; i < 6000 && finito == 0; ++i) {
      finito = ::waitpid(g, &stato, WNOHANG);
      if (finito == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (finito != g) fallito(4);
    ::_exit(WIFSIGNALED(stato) && WTERMSIG(stato) == SIGKILL ? 0 : 5);
  }
  int stato = 0;
  ::waitpid(s, &stato, 0);
  ASSERT_TRUE(WIFEXITED(stato));
  if (WEXITSTATUS(stato) == saltato) GTEST_SKIP() << "cannot be a subreaper here";
  EXPECT_EQ(WEXITSTATUS(stato), 0) << "3: never waited on its input, 4: outlived its parent, "
                                      "5: ended otherwise than by SIGKILL";
  EXPECT_FALSE(fs::exists(uscita));
}

// A parent gone before the signal was asked for: --genitore names the
// process that starts the writer, which stops at once when its parent is
// another; its own parent, it writes.
TEST_F(FoglioDiretto, AParentAlreadyGoneIsCaught) {
  const struct {
    pid_t genitore;
    int stato;
    std::string errori;
  } casi[] = {
      {::getppid(), 1, "spinta-foglio: il programma che l'ha avviato è terminato\n"},
      {::getpid(), 0, ""},
  };
  for (const auto& c : casi) {
    const fine f = scrivi(
        {"--uscita", "a.xlsx", "--file", "muro.dat", "--genitore", std::to_string(c.genitore)},
        muro());
    EXPECT_TRUE(uscito_con(f, c.stato)) << f.stato;
    EXPECT_EQ(f.errori, c.errori);
    EXPECT_EQ(fs::exists(file("a.xlsx")), c.stato == 0);
  }
}

// The child's own mounts, with a tmpfs of dimensione at punto: as root a
// mount namespace, otherwise a user namespace with it. saltato when the
// machine allows neither.
int con_tmpfs(const fs::path& punto, const std::string& dimensione) {
  const uid_t uid = ::geteuid();
  const gid_t gid = ::getegid();
  if (::unshare(CLONE_NEWNS) != 0) {
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return saltato;
    for (const auto& [file, testo] :
         {std::pair<const char*, std::string>{"/proc/self/setgroups", "deny"},
          {"/proc/self/uid_map", "0 " + std::to_string(uid) + " 1"},
          {"/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"}}) {
      std::ofstream f(file);
      f << testo;
      f.close();
      if (!f) return saltato;
    }
  }
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return saltato;
  const std::string opzioni = "size=" + dimensione;
  if (::mount("tmpfs", punto.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, opzioni.c_str()) != 0)
    return saltato;
  return 0;
}

// 499 thin layers, as keyboard entry leaves them: the sheet "Strati" takes
// more than 600 kB of XML before it is zipped, the workbook about 160 kB.
std::string cinquecento_strati() {
  std::vector<strato_prova> v;
  for (int i = 0; i < massimo_strati; ++i)
    v.push_back({0.01f * static_cast<float>(1 + i % 7), static_cast<float>(17 + i % 4),
                 static_cast<float>(i % 3 * 2), static_cast<float>(24 + i % 9), i / 50 % 2});
  return testo_file_strati(immessa(5, v).strati);
}

// libxlsxwriter writes each sheet to a file in TMPDIR, ignores a failed
// write there and closes the workbook with success: the writer's reading
// back refuses it. A tmpfs of 256 KiB at tmp/ holds the sheet "Dati" but not
// "Strati". The free space named is tmp/'s, at most its 262 kB; nothing of
// the writer's is left, spinta keeps the old workbook byte for byte and
// relays the line, and libxlsxwriter's own messages show nowhere.
TEST_F(FoglioDiretto, AShortTemporaryDirectoryKeepsTheOldWorkbook) {
  scrivi_tutto(file("strati.dat"), cinquecento_strati());
  fs::create_directory(file("tmp"));
  const std::string ingresso = leggi_tutto(file("strati.dat"));
  const fine bene = scrivi({"--uscita", "vecchio.xlsx"}, ingresso);
  ASSERT_TRUE(uscito_con(bene, 0)) << bene.errori;
  const std::string vecchio = leggi_tutto(file("vecchio.xlsx"));
  const auto corto = [&](std::string programma, std::vector<std::string> argomenti) {
    return esegui({std::move(programma),
                   std::move(argomenti),
                   ingresso,
                   d_.percorso(),
                   {{"TMPDIR", file("tmp")}}},
                  [&] { return con_tmpfs(file("tmp"), "256k"); });
  };
  const std::string motivo =
      "il foglio scritto è incompleto; spazio esaurito nella cartella temporanea? (TMPDIR, "
      "libero: ";
  const fine diretto = corto(SPINTA_FOGLIO, {"--uscita", "nuovo.xlsx"});
  if (uscito_con(diretto, saltato)) GTEST_SKIP() << "no mount namespace for a small tmpfs here";
  EXPECT_TRUE(uscito_con(diretto, 1)) << diretto.stato;
  EXPECT_TRUE(con_numero(diretto.errori, "spinta-foglio: " + motivo, " kB)\n", 262))
      << diretto.errori;
  EXPECT_FALSE(fs::exists(file("nuovo.xlsx")));

  const fine tramite = corto(SPINTA_EXE, {"relazione", "--xlsx", "-", "-o", "vecchio.xlsx"});
  EXPECT_TRUE(uscito_con(tramite, 1)) << tramite.stato;
  const std::size_t a_capo = tramite.errori.find('\n');
  EXPECT_EQ(a_capo, tramite.errori.size() - 1) << tramite.errori;
  EXPECT_TRUE(tramite.errori.starts_with("spinta: ")) << tramite.errori;
  const std::size_t dove = tramite.errori.find(motivo);
  ASSERT_NE(dove, std::string::npos) << tramite.errori;
  EXPECT_TRUE(con_numero(tramite.errori.substr(dove), motivo, " kB)\n", 262)) << tramite.errori;
  EXPECT_EQ(leggi_tutto(file("vecchio.xlsx")), vecchio);
  std::vector<std::string> rimasti;
  for (const auto& e : fs::directory_iterator(d_.percorso()))
    rimasti.push_back(e.path().filename());
  std::sort(rimasti.begin(), rimasti.end());
  EXPECT_EQ(rimasti, (std::vector<std::string>{"strati.dat", "tmp", "vecchio.xlsx"}));
}

// The archive itself on a destination short of space: the zip's write
// fails and workbook_close says so; the reason is the program's, with the
// destination's free space, never libxlsxwriter's "[ERROR]..." line.
TEST_F(FoglioDiretto, AFullDestinationIsSaidInTheProgramsWords) {
  fs::create_directory(file("pieno"));
  const std::string ingresso = cinquecento_strati();
  const fine f = esegui({SPINTA_FOGLIO,
                         {"--uscita", file("pieno") / "a.xlsx"},
                         ingresso,
                         d_.percorso(),
                         {{"TMPDIR", d_.percorso()}}},
                        [&] { return con_tmpfs(file("pieno"), "64k"); });
  if (uscito_con(f, saltato)) GTEST_SKIP() << "no mount namespace for a small tmpfs here";
  EXPECT_TRUE(uscito_con(f, 1)) << f.stato;
  EXPECT_TRUE(con_numero(
      f.errori, "spinta-foglio: spazio esaurito sul disco di destinazione? (libero: ", " kB)\n",
      66))
      << f.errori;
}

}  // namespace
