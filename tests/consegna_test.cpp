// How a command delivers what it made, with the failing system beneath.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>

#include "console/comandi_comuni.h"
#include "tests/processo.h"
#include "tests/sistema_guasto.h"

namespace fs = std::filesystem;

namespace {

// What fa writes to standard error, which goes to an in-memory file
// meanwhile.
template <typename F>
std::string su_errori(F fa) {
  const int vero = ::dup(STDERR_FILENO);
  const int memoria = file_in_memoria("");
  ::dup2(memoria, STDERR_FILENO);
  fa();
  ::dup2(vero, STDERR_FILENO);
  ::close(vero);
  ::lseek(memoria, 0, SEEK_SET);
  std::string testo = testo_fino_alla_fine(memoria);
  ::close(memoria);
  return testo;
}

// Once the rename is done the target is the new file: a failed flush of the
// directory says that, not that the save failed. A failure before the
// rename leaves the old file and says it was not saved.
TEST(Consegna, AFailedDirectoryFlushSaysTheFileWasWritten) {
  cartella_temporanea cartella;
  const std::string nome = (cartella.percorso() / "t.svg").string();
  const struct {
    int fsync;  // which fsync fails: 1 the file's, 2 the directory's
    std::string errori, contenuto;
  } casi[] = {
      {2,
       "spinta: il file " + nome +
           " è stato scritto, ma la cartella non è stata sincronizzata: Input/output error\n",
       "<svg/>\n"},
      {1, "spinta: impossibile salvare il file " + nome + ": Input/output error\n", "old"},
  };
  for (const auto& c : casi) {
    scrivi_tutto(nome, "old");
    sistema_guasto so;
    so.guasta(chiamata::fsync, EIO, c.fsync);
    int esito = -1;
    EXPECT_EQ(su_errori([&] { esito = consegna("<svg/>\n", nome, so); }), c.errori);
    EXPECT_EQ(esito, esito_fallito);
    EXPECT_EQ(leggi_tutto(nome), c.contenuto);
    EXPECT_EQ(std::distance(fs::directory_iterator(cartella.percorso()), fs::directory_iterator()),
              1);
  }
}

}  // namespace
