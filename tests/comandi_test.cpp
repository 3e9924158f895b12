// The commands that run without the menu, through the built program: whole
// outputs on small layer files kept in tests/file, every error with its
// message and exit status.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "files/formato.h"
#include "tests/processo.h"
#include "tests/strati_prova.h"

namespace fs = std::filesystem;

namespace {

const fs::path file_prova = SPINTA_FILE;

class Comandi : public ::testing::Test {
 protected:
  void SetUp() override { fs::copy_file(file_prova / "muro.dat", file("muro.dat")); }
  fs::path file(const char* nome) const { return cartella_.percorso() / nome; }
  esito_processo esegui(const std::vector<std::string>& argomenti, const std::string& ingresso = "",
                        const char* uscita = nullptr) const {
    return esegui_comando_spinta(argomenti, cartella_.percorso(), ingresso, uscita);
  }
  cartella_temporanea cartella_;
};

// The expected texts hold the figures of the report's own tests, worked out
// apart from the program for the three layers of muro.dat.
TEST_F(Comandi, ReportAndCsvOfALayerFile) {
  const auto relazione = esegui({"relazione", "muro.dat"});
  EXPECT_EQ(relazione.stato, 0) << relazione.errori;
  EXPECT_EQ(relazione.errori, "");
  EXPECT_EQ(relazione.uscita, leggi_tutto(file_prova / "muro.relazione.txt"));
  for (const auto& argomenti : std::vector<std::vector<std::string>>{
           {"relazione", "--csv", "muro.dat"}, {"relazione", "muro.dat", "--csv"}}) {
    const auto csv = esegui(argomenti);
    EXPECT_EQ(csv.stato, 0) << csv.errori;
    EXPECT_EQ(csv.uscita, leggi_tutto(file_prova / "muro.csv"));
  }
}

TEST_F(Comandi, StandardInputIsTheDash) {
  const auto esito = esegui({"relazione", "-"}, leggi_tutto(file("muro.dat")));
  EXPECT_EQ(esito.stato, 0) << esito.errori;
  std::string atteso = leggi_tutto(file_prova / "muro.relazione.txt");
  const std::string nome = "File:              muro.dat\n";
  atteso.replace(atteso.find(nome), nome.size(), "File:              standard input\n");
  EXPECT_EQ(esito.uscita, atteso);
}

TEST_F(Comandi, DiagramOnStandardOutputOrIntoAFile) {
  const auto su_uscita = esegui({"diagramma", "muro.dat"});
  EXPECT_EQ(su_uscita.stato, 0) << su_uscita.errori;
  EXPECT_EQ(su_uscita.uscita.rfind("<?xml", 0), 0u);
  EXPECT_NE(su_uscita.uscita.find("</svg>"), std::string::npos);
  const auto in_file = esegui({"diagramma", "muro.dat", "-o", "muro.svg"});
  EXPECT_EQ(in_file.stato, 0) << in_file.errori;
  EXPECT_EQ(in_file.uscita, "");
  EXPECT_EQ(leggi_tutto(file("muro.svg")), su_uscita.uscita);
}

// SOURCE_DATE_EPOCH for the program this test starts, as it was before
// when the test ends.
class data_fissa {
 public:
  explicit data_fissa(const char* secondi) {
    if (const char* prima = std::getenv("SOURCE_DATE_EPOCH")) prima_ = prima;
    ::setenv("SOURCE_DATE_EPOCH", secondi, 1);
  }
  ~data_fissa() {
    if (prima_)
      ::setenv("SOURCE_DATE_EPOCH", prima_->c_str(), 1);
    else
      ::unsetenv("SOURCE_DATE_EPOCH");
  }
  data_fissa(const data_fissa&) = delete;
  data_fissa& operator=(const data_fissa&) = delete;

 private:
  std::optional<std::string> prima_;
};

// The README shows doc/esempio.svg as the diagram of doc/esempio.dat: it must
// be what the program draws today, dated 2026-01-01 as the README says.
TEST_F(Comandi, TheReadmesDiagramIsWhatTheProgramDraws) {
  const data_fissa data("1767225600");
  const fs::path doc = SPINTA_DOC;
  fs::copy_file(doc / "esempio.dat", file("esempio.dat"));
  const auto esito = esegui({"diagramma", "esempio.dat"});
  EXPECT_EQ(esito.stato, 0) << esito.errori;
  EXPECT_EQ(esito.uscita, leggi_tutto(doc / "esempio.svg"))
      << "run: cd doc && SOURCE_DATE_EPOCH=1767225600 spinta diagramma esempio.dat -o esempio.svg";
}

// The title given and the footer: program, version, file, date.
TEST_F(Comandi, TheDiagramsTitleAndFooter) {
  const data_fissa data("86400");  // 1970-01-02
  const auto esito = esegui({"diagramma", "--titolo", "Muro <A> di via Roma", "muro.dat"});
  EXPECT_EQ(esito.stato, 0) << esito.errori;
  for (const std::string atteso :
       {">Diagramma delle pressioni attive sul muro (metodo di Rankine): Muro &lt;A&gt; di via "
        "Roma</text>",
        ">spinta " SPINTA_VERSIONE " · file muro.dat · 1970-01-02</text>",
        "<title>Muro &lt;A&gt; di via Roma · Diagramma delle pressioni attive: muro.dat</title>"})
    EXPECT_NE(esito.uscita.find(atteso), std::string::npos) << atteso;
  const auto senza = esegui({"diagramma", "muro.dat"});
  EXPECT_NE(senza.uscita.find(">Diagramma delle pressioni attive sul muro (metodo di Rankine)</text>"),
            std::string::npos);
}

TEST_F(Comandi, AFullTableOf499Layers) {
  std::vector<strato_prova> strati;
  for (int i = 1; i <= massimo_strati; ++i)
    strati.push_back({0.5f, 18, static_cast<float>(i % 7), 30, i > 300 ? 1 : 0});
  scrivi_tutto(file("pieno.dat"),
               testo_file_strati(calcolata(5, strati), static_cast<int>(strati.size())));
  const auto relazione = esegui({"relazione", "pieno.dat"});
  EXPECT_EQ(relazione.stato, 0) << relazione.errori;
  EXPECT_NE(relazione.uscita.find("\nNumero di strati:  499\nAltezza del muro:  249.500\n"),
            std::string::npos);
  EXPECT_NE(relazione.uscita.find("\n   499  249.000  249.500 "), std::string::npos);
  const auto csv = esegui({"relazione", "--csv", "pieno.dat"});
  EXPECT_EQ(csv.stato, 0) << csv.errori;
  EXPECT_EQ(std::count(csv.uscita.begin(), csv.uscita.end(), '\n'), 1 + 499 + 1);
  const auto diagramma = esegui({"diagramma", "pieno.dat"});
  EXPECT_EQ(diagramma.stato, 0) << diagramma.errori;
  EXPECT_NE(diagramma.uscita.find("</svg>"), std::string::npos);
}

TEST_F(Comandi, HelpAndVersion) {
  for (const char* aiuto : {"--help", "-h"}) {
    const auto esito = esegui({aiuto});
    EXPECT_EQ(esito.stato, 0);
    EXPECT_EQ(esito.uscita.rfind("uso: spinta ", 0), 0u) << esito.uscita;
    EXPECT_NE(esito.uscita.find("spinta relazione --csv FILE.dat"), std::string::npos);
  }
  const auto versione = esegui({"--version"});
  EXPECT_EQ(versione.stato, 0);
  EXPECT_EQ(versione.uscita, "spinta 1.0\n");
}

TEST_F(Comandi, ErrorsAndTheirStatus) {
  scrivi_tutto(file("rotto.dat"), "STRATO \r\n1\r\n2\r\nabc\r\n");
  scrivi_tutto(file("vuoto.dat"), "END\r\n");
  fs::create_directory(file("cartella.dat"));
  const std::string uso = " (spinta --help per l'uso)\n";
  const struct {
    std::vector<std::string> argomenti;
    int stato;
    std::string errori;
  } casi[] = {
      {{"calcola"}, 2, "spinta: comando sconosciuto: calcola" + uso},
      {{"--verbose"}, 2, "spinta: opzione sconosciuta: --verbose" + uso},
      {{"relazione"}, 2, "spinta: manca il file di strati" + uso},
      {{"relazione", "-x", "muro.dat"}, 2, "spinta: opzione sconosciuta: -x" + uso},
      {{"relazione", "--csv=1", "muro.dat"}, 2, "spinta: opzione sconosciuta: --csv" + uso},
      {{"relazione", "-o", "a.txt", "muro.dat"}, 2, "spinta: opzione sconosciuta: -o" + uso},
      {{"diagramma", "muro.dat", "-o"}, 2, "spinta: manca il valore di -o" + uso},
      {{"relazione", "manca.dat"},
       1,
       "spinta: impossibile aprire il file manca.dat: No such file or directory\n"},
      {{"diagramma", "cartella.dat"},
       1,
       "spinta: impossibile aprire il file cartella.dat: non è un file regolare\n"},
      {{"relazione", "rotto.dat"},
       1,
       "spinta: il file rotto.dat non è un file di strati valido: riga 4, valore non numerico\n"},
      {{"diagramma", "vuoto.dat"},
       1,
       "spinta: impossibile disegnare il diagramma di vuoto.dat: nessuno strato\n"},
      {{"diagramma", "muro.dat", "-o", "manca/muro.svg"},
       1,
       "spinta: impossibile salvare il file manca/muro.svg: No such file or directory\n"},
      {{"ricalcola"}, 2, "spinta: manca il file di strati" + uso},
      {{"ricalcola", "a.dat", "b.dat"}, 2, "spinta: un solo file di strati, prego" + uso},
      {{"ricalcola", "--boh", "muro.dat"}, 2, "spinta: opzione sconosciuta: --boh" + uso},
      {{"ricalcola", "muro.dat", "--sovraccarico"},
       2,
       "spinta: manca il valore di --sovraccarico" + uso},
      {{"ricalcola", "--sovraccarico", "dieci", "muro.dat"},
       2,
       "spinta: sovraccarico non numerico: dieci" + uso},
      {{"ricalcola", "-"}, 2, "spinta: con - serve -o OUT.dat" + uso},
      {{"ricalcola", "manca.dat"},
       1,
       "spinta: impossibile aprire il file manca.dat: No such file or directory\n"},
      {{"ricalcola", "rotto.dat"},
       1,
       "spinta: il file rotto.dat non è un file di strati valido: riga 4, valore non numerico\n"},
      {{"ricalcola", "muro.dat", "-o", "manca/b.dat"},
       1,
       "spinta: impossibile salvare il file manca/b.dat: No such file or directory\n"},
  };
  for (const auto& c : casi) {
    const auto esito = esegui(c.argomenti);
    EXPECT_EQ(esito.stato, c.stato) << c.errori;
    EXPECT_EQ(esito.errori, c.errori);
    EXPECT_EQ(esito.uscita, "");
  }
}

TEST_F(Comandi, AFullStandardOutputIsAFailure) {
  for (const char* comando : {"relazione", "diagramma", "ricalcola"}) {
    const auto esito = esegui({comando, "muro.dat"}, "", "/dev/full");
    EXPECT_EQ(esito.stato, 1) << comando;
    EXPECT_EQ(esito.errori, "spinta: errore di scrittura: No space left on device\n") << comando;
  }
}

}  // namespace
