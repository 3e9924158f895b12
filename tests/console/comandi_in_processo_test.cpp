// The commands run in-process, with their standard output and standard
// error in memory and the failing system beneath: the same bytes as the
// built program writes, and every failure of a read or a save reported with
// nothing half-done.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <tuple>
#include <vector>

#include "console/comandi.h"
#include "tests/canali_prova.h"
#include "tests/processo.h"
#include "tests/sistema_guasto.h"

namespace fs = std::filesystem;

namespace {

const fs::path file_prova = SPINTA_FILE;

struct esito_in_processo {
  int stato = -1;
  std::string uscita, errori;
};

// argomenti after the program's name, as main hands them over.
esito_in_processo esegui(std::vector<std::string> argomenti, sistema& so = sistema_reale()) {
  std::vector<char*> argv;
  for (std::string& a : argomenti) argv.push_back(a.data());
  argv.push_back(nullptr);
  canali_prova canali;
  esito_in_processo e;
  e.stato = esegui_comando({argv.data(), argomenti.size()}, canali.out, canali.err, so);
  e.uscita = canali.uscita_scritta();
  e.errori = canali.errori_scritti();
  return e;
}

class InProcesso : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy_file(file_prova / "muro.dat", file("muro.dat"));
    scrivi_tutto(file("vecchio.txt"), "vecchio");
  }
  std::string file(const char* nome) const { return (cartella_.percorso() / nome).string(); }
  cartella_temporanea cartella_;
  // The date the kept reports carry, 2025-12-24.
  variabile_di_prova epoca_{"SOURCE_DATE_EPOCH", "1766534400"};
};

// Run one after the other in one process, the commands write what the
// built program writes: nothing of one run is left for the next.
TEST_F(InProcesso, WritesWhatTheBuiltProgramWrites) {
  const std::string muro = file("muro.dat");
  const std::vector<std::vector<std::string>> casi = {
      {"--help"},
      {"--version"},
      {"relazione", muro},
      {"relazione", "--csv", muro, "--ntc", "--kh", "0.1"},
      {"relazione", muro, "--ntc", "--kh", "0.1", "--psi2", "0.3", "--titolo", "Muro"},
      {"diagramma", muro, "--titolo", "Muro"},
      {"ricalcola", muro, "--sovraccarico", "5"},
      {"relazione", muro, "--kh", "0.9"},
      {"relazione", "--csv", muro, "--ag", "0.18", "--f0", "2.4", "--suolo", "C", "--topografia",
       "T1", "--vn", "50", "--classe-uso", "II"},
      {"relazione", muro, "--kh", "0.1", "--kh-ribaltamento", "0.15", "--psi2", "0.3"},
      {"relazione", muro, "--kh", "0.1", "--ag", "0.18"},
      {"diagramma", muro, "--ag", "0.18"},
      {"relazione", "--kv", "0.1", muro},
      {"diagramma", muro, "--ntc"},
      {"diagramma", muro, "--sezione"},
      {"frobnica"},
      {"--frob"},
  };
  for (const auto& argomenti : casi) {
    const esito_processo atteso = esegui_comando_spinta(argomenti, cartella_.percorso());
    const esito_in_processo e = esegui(argomenti);
    EXPECT_EQ(e.stato, atteso.stato) << argomenti[0] << " " << argomenti.size();
    EXPECT_EQ(e.uscita, atteso.uscita) << argomenti[0] << " " << argomenti.size();
    EXPECT_EQ(e.errori, atteso.errori) << argomenti[0] << " " << argomenti.size();
  }
}

// A seismic case without equilibrium is a warning on the error sink: the
// report is written all the same, the other direction figured, and the
// command succeeds. muro.dat's layer 3 (stored ka 0.249705, phi* =
// asin(0.750295 / 1.249705) = 36.90 deg) lies below the water table, gamma
// 20: tan theta = 20 / 10 * 0.35 / (1 + s 0.175), 30.78 deg with s = +1,
// 40.31 deg with s = -1; above it tan theta = 0.35 / 0.825 at most, 22.99 deg.
TEST_F(InProcesso, WarningsGoToTheErrorSinkAndTheReportOut) {
  const std::string muro = file("muro.dat");
  const esito_in_processo e = esegui({"relazione", muro, "--kh", "0.35", "--kv", "0.175"});
  EXPECT_EQ(e.stato, 0) << e.errori;
  EXPECT_NE(e.uscita.find("nessun equilibrio"), std::string::npos) << e.uscita;
  EXPECT_EQ(e.errori, "spinta: " + muro +
                          ": attenzione: strato 3: φ* 36.90° minore di θ 40.31° (M1, s = −1): il "
                          "terreno non è in equilibrio, la relazione dà gli altri casi\n");
}

// A layer file that cannot be opened or read is reported, and nothing is
// written on standard output.
TEST_F(InProcesso, AFailedReadOfTheLayerFile) {
  const std::string muro = file("muro.dat");
  const struct {
    chiamata c;
    std::string errori;
  } casi[] = {
      {chiamata::open, "spinta: impossibile aprire il file " + muro + ": Permission denied\n"},
      {chiamata::read, "spinta: impossibile leggere il file " + muro + ": Permission denied\n"},
  };
  for (const auto& c : casi)
    for (const char* comando : {"relazione", "diagramma", "ricalcola"}) {
      sistema_guasto so;
      so.guasta(c.c, EACCES);
      const esito_in_processo e = esegui({comando, muro}, so);
      EXPECT_EQ(e.stato, 1) << comando;
      EXPECT_EQ(e.errori, c.errori) << comando;
      EXPECT_EQ(e.uscita, "") << comando;
    }
}

// A document's save that fails at any step keeps the old file and leaves no
// temporary one; after the rename, a failed flush of the directory says
// that the file was written.
TEST_F(InProcesso, AFailedSaveOfADocument) {
  const std::string destinazione = file("vecchio.txt");
  const struct {
    chiamata c;
    int n;  // which call of the kind fails
    std::string errori;
    bool scritto;
  } casi[] = {
      {chiamata::mkstemp, 1,
       "spinta: impossibile salvare il file " + destinazione + ": Input/output error\n", false},
      {chiamata::write, 1,
       "spinta: impossibile salvare il file " + destinazione + ": Input/output error\n", false},
      {chiamata::rename, 1,
       "spinta: impossibile salvare il file " + destinazione + ": Input/output error\n", false},
      {chiamata::fsync, 2,
       "spinta: il file " + destinazione +
           " è stato scritto, ma la cartella non è stata sincronizzata: Input/output error\n",
       true},
  };
  for (const auto& c : casi)
    for (const char* comando : {"relazione", "diagramma"}) {
      scrivi_tutto(destinazione, "vecchio");
      sistema_guasto so;
      so.guasta(c.c, EIO, c.n);
      const esito_in_processo e = esegui({comando, file("muro.dat"), "-o", destinazione}, so);
      EXPECT_EQ(e.stato, 1) << comando;
      EXPECT_EQ(e.errori, c.errori) << comando;
      EXPECT_EQ(e.uscita, "") << comando;
      EXPECT_EQ(leggi_tutto(destinazione) == "vecchio", !c.scritto) << comando;
      EXPECT_EQ(
          std::distance(fs::directory_iterator(cartella_.percorso()), fs::directory_iterator()), 2)
          << comando;
    }
}

// ricalcola -o writes its report first and saves the file only after it:
// a failed rename leaves the file as it was, the report out all the same.
TEST_F(InProcesso, RicalcolaReportsThenFailsToSave) {
  const std::string muro = file("muro.dat");
  const std::string prima = leggi_tutto(muro);
  sistema_guasto so;
  so.guasta(chiamata::rename, EXDEV);
  const esito_in_processo e = esegui({"ricalcola", muro, "--sovraccarico", "5", "-o", muro}, so);
  EXPECT_EQ(e.stato, 1);
  EXPECT_EQ(e.uscita.rfind("strato 1: ka ", 0), 0u) << e.uscita;
  EXPECT_EQ(e.errori,
            "spinta: impossibile salvare il file " + muro + ": Invalid cross-device link\n");
  EXPECT_EQ(leggi_tutto(muro), prima);
}

// A standard output that cannot take the report: ricalcola -o says so and
// saves nothing, and the failure is not reported a second time at the end.
TEST_F(InProcesso, RicalcolaSavesNothingWhenItsReportCannotGoOut) {
  const std::string muro = file("muro.dat");
  const std::string prima = leggi_tutto(muro);
  canali_prova canali;
  ::close(canali.out.fd);
  canali.out.fd = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(canali.out.fd, 0);
  std::string argomenti[] = {"ricalcola", muro, "--sovraccarico", "5", "-o", muro};
  char* argv[] = {argomenti[0].data(),
                  argomenti[1].data(),
                  argomenti[2].data(),
                  argomenti[3].data(),
                  argomenti[4].data(),
                  argomenti[5].data(),
                  nullptr};
  EXPECT_EQ(esegui_comando({argv, 6}, canali.out, canali.err, sistema_reale()), 1);
  EXPECT_EQ(canali.errori_scritti(), "spinta: errore di scrittura: No space left on device: " +
                                         muro + " non è stato salvato\n");
  EXPECT_EQ(canali.out.errore, 0);
  EXPECT_EQ(leggi_tutto(muro), prima);
}

}  // namespace

// What a document's first bytes say it is.
enum class forma { testo, csv, xlsx, svg, nessuna };

forma forma_scritta(const std::string& testo) {
  if (testo.starts_with("RELAZIONE DI CALCOLO DELLA SPINTA ATTIVA SUL MURO\n")) return forma::testo;
  if (testo.starts_with("tipo,nome,tetto[m],fondo[m],")) return forma::csv;
  if (testo.starts_with(std::string("PK\3\4", 4))) return forma::xlsx;
  if (testo.starts_with("<?xml") || testo.starts_with("<svg")) return forma::svg;
  return forma::nessuna;
}

// Without --csv or --xlsx the name of -o gives the report's form; a flag or
// a command that a known extension (.csv, .xlsx, .svg, in any letter case)
// contradicts is a usage error naming both, any other extension leaves the
// choice to the flag, and no document goes to a layer file's or a job
// file's name. A workbook needs its writer beside the program, so those
// cases run the built program.
TEST_F(InProcesso, TheNameOfTheOutputGivesItsForm) {
  const std::string muro = file("muro.dat");
  const std::string uso = " (spinta --help per l'uso)\n";
  const struct {
    std::vector<std::string> comando;  // the command and its flags
    std::string nome;                  // of -o, in the test's directory
    forma scritta;                     // forma::nessuna: refused
    int stato;
    std::string errore;  // with the path of nome for "P"
  } casi[] = {
      {{"relazione"}, "a.csv", forma::csv, 0, ""},
      {{"relazione"}, "A.CSV", forma::csv, 0, ""},
      {{"relazione"}, "a.xlsx", forma::xlsx, 0, ""},
      {{"relazione"}, "a.txt", forma::testo, 0, ""},
      {{"relazione"}, "a.csv.bak", forma::testo, 0, ""},
      {{"relazione"}, "csv", forma::testo, 0, ""},
      {{"relazione", "--ntc"}, "a.Csv", forma::csv, 0, ""},
      {{"relazione", "--csv"}, "a.csv", forma::csv, 0, ""},
      {{"relazione", "--csv"}, "a.txt", forma::csv, 0, ""},
      {{"relazione", "--xlsx"}, "a.XLSX", forma::xlsx, 0, ""},
      {{"relazione", "--xlsx"}, "a.bin", forma::xlsx, 0, ""},
      {{"diagramma"}, "a.svg", forma::svg, 0, ""},
      {{"diagramma"}, "a.txt", forma::svg, 0, ""},
      {{"relazione", "--csv"},
       "a.xlsx",
       forma::nessuna,
       2,
       "--csv e -o P si contraddicono: P è il nome di una cartella di lavoro"},
      {{"relazione", "--xlsx"},
       "a.csv",
       forma::nessuna,
       2,
       "--xlsx e -o P si contraddicono: P è il nome di una tabella CSV"},
      {{"relazione"},
       "a.svg",
       forma::nessuna,
       2,
       "relazione e -o P si contraddicono: P è il nome di un diagramma SVG (spinta diagramma)"},
      {{"relazione", "--csv"},
       "a.SVG",
       forma::nessuna,
       2,
       "relazione e -o P si contraddicono: P è il nome di un diagramma SVG (spinta diagramma)"},
      {{"diagramma"},
       "a.csv",
       forma::nessuna,
       2,
       "diagramma e -o P si contraddicono: P è il nome di una tabella CSV (spinta relazione)"},
      {{"diagramma"},
       "a.Xlsx",
       forma::nessuna,
       2,
       "diagramma e -o P si contraddicono: P è il nome di una cartella di lavoro (spinta "
       "relazione)"},
      {{"relazione", "--titolo", "Muro"},
       "a.csv",
       forma::nessuna,
       2,
       "--titolo non vale con -o P, una tabella CSV"},
      {{"relazione", "--xlsx", "--csv"},
       "a.csv",
       forma::nessuna,
       2,
       "--xlsx e --csv insieme: una sola forma, prego"},
      {{"relazione"},
       "a.dat",
       forma::nessuna,
       1,
       "P ha l'estensione di un file di strati: un documento non ci va"},
      {{"relazione", "--csv"},
       "a.DAT",
       forma::nessuna,
       1,
       "P ha l'estensione di un file di strati: un documento non ci va"},
      {{"relazione", "--xlsx"},
       "a.toml",
       forma::nessuna,
       1,
       "P ha l'estensione di un file di lavoro: un documento non ci va"},
      {{"diagramma"},
       "a.Toml",
       forma::nessuna,
       1,
       "P ha l'estensione di un file di lavoro: un documento non ci va"},
  };
  for (const auto& c : casi) {
    const std::string nome = file(c.nome.c_str());
    auto argomenti = c.comando;
    argomenti.insert(argomenti.end(), {muro, "-o", nome});
    std::string caso;
    for (const auto& a : c.comando) caso += a + " ";
    caso += "-o " + c.nome;
    int stato;
    std::string uscita, errori;
    if (c.scritta == forma::xlsx) {
      const esito_processo e = esegui_comando_spinta(argomenti, cartella_.percorso());
      std::tie(stato, uscita, errori) = std::tie(e.stato, e.uscita, e.errori);
    } else {
      const esito_in_processo e = esegui(argomenti);
      std::tie(stato, uscita, errori) = std::tie(e.stato, e.uscita, e.errori);
    }
    EXPECT_EQ(stato, c.stato) << caso << ": " << errori;
    EXPECT_EQ(uscita, "") << caso;
    if (c.scritta != forma::nessuna) {
      EXPECT_EQ(errori, "") << caso;
      EXPECT_EQ(forma_scritta(leggi_tutto(nome)), c.scritta) << caso;
      fs::remove(nome);
      continue;
    }
    std::string atteso = c.errore;
    for (std::size_t p = 0; (p = atteso.find('P', p)) != std::string::npos; p += nome.size())
      atteso.replace(p, 1, nome);
    EXPECT_EQ(errori, "spinta: " + atteso + (c.stato == 2 ? uso : "\n")) << caso;
    EXPECT_FALSE(fs::exists(nome)) << caso;
  }
}

// The built program, as an engineer calls it: the CSV written for the name,
// the same bytes as --csv writes.
TEST_F(InProcesso, TheBuiltProgramWritesTheCsvTheNameAsksFor) {
  const esito_processo csv =
      esegui_comando_spinta({"relazione", "--csv", "muro.dat"}, cartella_.percorso());
  ASSERT_EQ(csv.stato, 0) << csv.errori;
  const esito_processo e =
      esegui_comando_spinta({"relazione", "muro.dat", "-o", "muro.csv"}, cartella_.percorso());
  EXPECT_EQ(e.stato, 0) << e.errori;
  EXPECT_EQ(e.uscita, "");
  EXPECT_EQ(e.errori, "");
  EXPECT_EQ(leggi_tutto(file("muro.csv")), csv.uscita);
}
