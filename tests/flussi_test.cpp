// The program with standard descriptors that misbehave: a full device, a
// closed descriptor, a non-blocking pipe. Nothing may be lost in silence: a
// failure is reported on standard error and the exit status is 1.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "tests/processo.h"

namespace fs = std::filesystem;

namespace {

const std::string esempio_tre_strati = "1\n3\n0\n1 18 0 30\n0\n2 19 10 20\n0\n2 20 0 35\n1\n";

std::string file_atteso() { return leggi_tutto(fs::path(SPINTA_FILE) / "esempio_tre_strati.dat"); }

// Standard error as a pipe the test reads; both ends are closed after use.
struct tubo {
  int fd[2] = {-1, -1};
  tubo() {
    if (::pipe2(fd, O_CLOEXEC) != 0) std::abort();
  }
  ~tubo() {
    for (const int f : fd)
      if (f >= 0) ::close(f);
  }
  // The reading end, once the child holds the writing one.
  std::string tutto() {
    ::close(fd[1]);
    fd[1] = -1;
    return leggi_descrittore(fd[0]);
  }
};

struct esito {
  std::string errori;
  int stato;
};

// Runs the program with input as standard input and standard output on
// uscita (a descriptor, or chiuso), capturing standard error.
esito esegui_con_uscita(const std::string& ingresso, int uscita, const fs::path& cartella) {
  const int in = file_in_memoria(ingresso);
  tubo errori;
  const pid_t pid = avvia_spinta({in, uscita, errori.fd[1]}, cartella);
  ::close(in);
  esito e;
  e.errori = errori.tutto();
  e.stato = stato_finale(pid);
  return e;
}

// The session goes on, so the file is saved, and the failure is told.
TEST(UscitaStandard, OnAFullDeviceTheFailureIsReported) {
  cartella_temporanea cartella;
  const int pieno = ::open("/dev/full", O_WRONLY);
  ASSERT_GE(pieno, 0);
  const auto e = esegui_con_uscita(esempio_tre_strati + "3\n4\na.dat\n6\n", pieno, cartella.percorso());
  ::close(pieno);
  EXPECT_EQ(e.errori, "spinta: errore di scrittura: No space left on device\n");
  EXPECT_EQ(e.stato, 1);
  EXPECT_EQ(leggi_tutto(cartella.percorso() / "a.dat"), file_atteso());
}

// With descriptor 1 closed, the temporary file of a save would take its
// number; the layer file must hold the layers and nothing of the screen.
TEST(UscitaStandard, ClosedIsReportedAndNeverLandsInAFile) {
  cartella_temporanea cartella;
  const auto e = esegui_con_uscita(esempio_tre_strati + "4\na.dat\n3\n5\n4\nb.dat\n6\n", chiuso,
                                   cartella.percorso());
  EXPECT_EQ(e.errori, "spinta: errore di scrittura: Bad file descriptor\n");
  EXPECT_EQ(e.stato, 1);
  EXPECT_EQ(leggi_tutto(cartella.percorso() / "a.dat"), file_atteso());
  EXPECT_EQ(leggi_tutto(cartella.percorso() / "b.dat"), file_atteso());
}

// What descriptor fd of process pid is open on; empty while it is closed.
std::string aperto_su(pid_t pid, int fd) {
  std::error_code ec;
  const auto dove = fs::read_symlink("/proc/" + std::to_string(pid) + "/fd/" + std::to_string(fd), ec);
  return ec ? "" : dove.string();
}

// The access mode of descriptor fd of process pid, from its "flags:" line.
int modo_di(pid_t pid, int fd) {
  const std::string info =
      leggi_tutto("/proc/" + std::to_string(pid) + "/fdinfo/" + std::to_string(fd));
  const auto dove = info.find("flags:");
  if (dove == std::string::npos) return -1;
  return static_cast<int>(std::stoul(info.substr(dove + 6), nullptr, 8) & O_ACCMODE);
}

// While the program waits for its first answer, its closed descriptors 1 and
// 2 are /dev/null, open for reading only.
TEST(DescrittoriChiusi, AreOpenedOnDevNullTheOtherWay) {
  cartella_temporanea cartella;
  tubo tastiera;
  const pid_t pid = avvia_spinta({tastiera.fd[0], chiuso, chiuso}, cartella.percorso());
  bool pronti = false;
  for (int i = 0; i < 1000 && !pronti; ++i) {
    pronti = aperto_su(pid, 1) == "/dev/null" && aperto_su(pid, 2) == "/dev/null";
    if (!pronti) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(pronti) << "1: " << aperto_su(pid, 1) << ", 2: " << aperto_su(pid, 2);
  EXPECT_EQ(modo_di(pid, 1), O_RDONLY);
  EXPECT_EQ(modo_di(pid, 2), O_RDONLY);
  ::close(tastiera.fd[1]);
  tastiera.fd[1] = -1;
  EXPECT_EQ(stato_finale(pid), 1);  // the menu could not be written
}

std::string sessione_di_499_strati() {
  std::string ingresso = "1\n499 5\n";
  for (int i = 1; i <= 499; ++i)
    ingresso += "0.5 18 " + std::to_string(i % 7) + " 30\n" + std::to_string(i % 2) + "\n";
  return ingresso + "3\n5\n3\n6\n";
}

// A reader slower than the program: the pipe fills, a write reports EAGAIN,
// and the output must still arrive whole, as it does on a blocking pipe.
TEST(UscitaStandard, NonBlockingPipeWithASlowReaderGetsEverything) {
  cartella_temporanea cartella;
  const std::string ingresso = sessione_di_499_strati();
  const auto bloccante = esegui_spinta(ingresso, cartella.percorso());
  ASSERT_EQ(bloccante.stato, 0);
  ASSERT_GT(bloccante.uscita.size(), std::size_t{300000});  // five times a pipe's capacity

  const int in = file_in_memoria(ingresso);
  tubo schermo, errori;
  ASSERT_EQ(::fcntl(schermo.fd[1], F_SETFL, O_NONBLOCK), 0);
  const pid_t pid = avvia_spinta({in, schermo.fd[1], errori.fd[1]}, cartella.percorso());
  ::close(in);
  ::close(schermo.fd[1]);
  schermo.fd[1] = -1;
  std::string letto;
  char blocco[4096];
  ssize_t n;
  while ((n = ::read(schermo.fd[0], blocco, sizeof blocco)) > 0) {
    letto.append(blocco, static_cast<std::size_t>(n));
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  EXPECT_EQ(errori.tutto(), "");
  EXPECT_EQ(stato_finale(pid), 0);
  EXPECT_EQ(letto.size(), bloccante.uscita.size());
  EXPECT_TRUE(letto == bloccante.uscita);
}

}  // namespace
