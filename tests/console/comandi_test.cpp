// The commands that run without the menu, through the built program: whole
// outputs on small layer files kept in tests/file, every error with its
// message and exit status.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "console/comandi_comuni.h"
#include "files/formato.h"
#include "relazione/diagramma.h"
#include "tests/processo.h"
#include "tests/strati_prova.h"

namespace fs = std::filesystem;

namespace {

const fs::path file_prova = SPINTA_FILE;

// 1766534400 s is 2025-12-24 00:00 UTC: the date the kept reports carry.
constexpr const char* epoca_prova = "1766534400";

class Comandi : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy_file(file_prova / "muro.dat", file("muro.dat"));
    ::setenv("SOURCE_DATE_EPOCH", epoca_prova, 1);
  }
  void TearDown() override { ::unsetenv("SOURCE_DATE_EPOCH"); }
  fs::path file(const char* nome) const { return cartella_.percorso() / nome; }
  esito_processo esegui(const std::vector<std::string>& argomenti, const std::string& ingresso = "",
                        const char* uscita = nullptr) const {
    return esegui_comando_spinta(argomenti, cartella_.percorso(), ingresso, uscita);
  }
  cartella_temporanea cartella_;
};

// The expected texts were worked out apart from the program by
// tests/relazione_attesa.py, from each file's values (the test
// relazione_attesa checks that they still are what it works out). The last
// four are the cases of the thrust's parts: a sand under a surcharge, a
// cracked cohesive layer under a small one, a dry layer over a submerged one,
// and the same with the submerged one cut in two.
TEST_F(Comandi, ReportAndCsvOfEachLayerFile) {
  for (const std::string nome :
       {"esempio_tre_strati", "falda_regola_nuova", "muro", "sabbia_sovraccarico",
        "coesivo_fessura", "asciutto_su_falda", "asciutto_su_falda_divisa", "sabbia_su_argilla"}) {
    const std::string dat = nome + ".dat";
    fs::copy_file(file_prova / dat, file(dat.c_str()), fs::copy_options::overwrite_existing);
    const auto relazione = esegui({"relazione", dat});
    EXPECT_EQ(relazione.stato, 0) << relazione.errori;
    EXPECT_EQ(relazione.errori, "");
    EXPECT_EQ(relazione.uscita, leggi_tutto(file_prova / (nome + ".relazione.txt"))) << nome;
    for (const auto& argomenti : std::vector<std::vector<std::string>>{
             {"relazione", "--csv", dat}, {"relazione", dat, "--csv"}}) {
      const auto csv = esegui(argomenti);
      EXPECT_EQ(csv.stato, 0) << csv.errori;
      EXPECT_EQ(csv.uscita, leggi_tutto(file_prova / (nome + ".csv"))) << nome;
    }
  }
}

// The options of the computation on a layer file, against the reports and
// CSV tables that relazione_attesa.py works out with them: the cohesive
// layer with its surface crack full of water (the 3.14 of the file kept, and
// said so), the same with pi itself (its results computed again from its
// data after the record check), and a sand over a clay whose crack opens
// under the sand with both. The diagram takes pi itself too: the sand's ka
// 1/3 gives 46 / 3 = 15.33 at its bottom, 15.31 with 3.14.
TEST_F(Comandi, ExactPiAndCracksFullOfWaterOnALayerFile) {
  const struct {
    const char* nome;
    const char* suffisso;
    std::vector<std::string> opzioni;
  } casi[] = {{"coesivo_fessura", "piene", {"--fessure-piene"}},
              {"coesivo_fessura", "esatto", {"--pi-esatto"}},
              {"sabbia_su_argilla", "esatto_piene", {"--pi-esatto", "--fessure-piene"}}};
  for (const auto& k : casi) {
    const std::string dat = std::string(k.nome) + ".dat";
    const std::string atteso = std::string(k.nome) + "." + k.suffisso;
    fs::copy_file(file_prova / dat, file(dat.c_str()), fs::copy_options::overwrite_existing);
    for (const bool csv : {false, true}) {
      std::vector<std::string> argomenti{"relazione", dat};
      if (csv) argomenti.emplace_back("--csv");
      argomenti.insert(argomenti.end(), k.opzioni.begin(), k.opzioni.end());
      const auto esito = esegui(argomenti);
      EXPECT_EQ(esito.stato, 0) << esito.errori;
      EXPECT_EQ(esito.uscita,
                leggi_tutto(file_prova / (atteso + (csv ? ".csv" : ".relazione.txt"))))
          << atteso << (csv ? " csv" : "");
    }
  }
  const auto esatto = esegui({"diagramma", "sabbia_su_argilla.dat", "--pi-esatto"});
  EXPECT_EQ(esatto.stato, 0) << esatto.errori;
  EXPECT_NE(esatto.uscita.find(">σa = 15.33<"), std::string::npos);
  const auto vecchio = esegui({"diagramma", "sabbia_su_argilla.dat"});
  EXPECT_NE(vecchio.uscita.find(">σa = 15.31<"), std::string::npos);
  // the record check comes first, on the stored results of 3.14: a file
  // whose sand has the results of pi itself (ka 1/3, sa2 46 / 3) is refused
  std::string guasto = leggi_tutto(file_prova / "sabbia_su_argilla.dat");
  guasto.replace(guasto.find("15.314543"), 9, "15.333333");
  scrivi_tutto(file("guasto.dat"), guasto);
  const auto rifiutato = esegui({"relazione", "guasto.dat", "--pi-esatto"});
  EXPECT_EQ(rifiutato.stato, 1);
  EXPECT_EQ(rifiutato.uscita, "");
}

// The parts of the thrust in closed form: a sand 6 high (gamma 18, ka
// 0.332925) under q 10 has S_sovraccarico = q ka H = 19.9755 acting at H / 2
// and S_terreno = ka gamma H^2 / 2 = 107.8677 at H / 3; a cohesive layer 4
// high (gamma 19, c 10, ka 0.489645) under q 5 cracks without the surcharge
// at z0 = 2c / (gamma sqrt(ka)) = 1.504283, and S_sovraccarico = q ka (H -
// z0) + ka q^2 / (2 gamma) = 6.110078 + 0.322135 = 6.432213; 5 m under the
// water table give S_acqua = 10 * 5^2 / 2 = 125 at 5/3, however cut.
TEST_F(Comandi, TheReportShowsThePartsOfTheThrust) {
  const struct {
    const char* nome;
    const char* righe;
  } casi[] = {
      {"sabbia_sovraccarico",
       "S_terreno       107.87         2.000    215.74\n"
       "S_sovraccarico   19.98         3.000     59.93\n"
       "S_acqua           0.00  non definita      0.00\n"},
      {"coesivo_fessura", "S_sovraccarico    6.43 "},
      {"asciutto_su_falda", "S_acqua         125.00    1.667    208.33\n"},
      {"asciutto_su_falda_divisa", "S_acqua         125.00    1.667    208.33\n"},
  };
  for (const auto& c : casi) {
    const std::string dat = std::string(c.nome) + ".dat";
    fs::copy_file(file_prova / dat, file(dat.c_str()));
    const auto esito = esegui({"relazione", dat});
    EXPECT_NE(esito.uscita.find(c.righe), std::string::npos) << c.nome << "\n" << esito.uscita;
  }
}

TEST_F(Comandi, TitleShownWithItsControlCharactersAsQuestionMarks) {
  // ESC, a C1 control (U+0085 in UTF-8) and a byte that is not UTF-8
  const auto esito =
      esegui({"relazione", "--titolo", "Muro \x1b[31mA\xc2\x85 via \xff è", "muro.dat"});
  EXPECT_EQ(esito.stato, 0) << esito.errori;
  EXPECT_NE(esito.uscita.find("\nData:       2025-12-24\nTitolo:     Muro ?[31mA? via ? è\n"
                              "File:       muro.dat\n"),
            std::string::npos)
      << esito.uscita;
}

// Not a non-negative integer: the date of today, in UTC.
TEST_F(Comandi, AnInvalidSourceDateEpochGivesTodaysDate) {
  for (const char* epoca : {"ieri", "-1", "1.5", ""}) {
    ::setenv("SOURCE_DATE_EPOCH", epoca, 1);
    const std::time_t prima = std::time(nullptr);
    const auto esito = esegui({"relazione", "muro.dat"});
    const std::time_t dopo = std::time(nullptr);
    std::smatch data;
    const std::regex riga("\nData:       ([0-9]{4}-[0-9]{2}-[0-9]{2})\n");
    ASSERT_TRUE(std::regex_search(esito.uscita, data, riga)) << epoca << "\n" << esito.uscita;
    std::vector<std::string> oggi;
    for (std::time_t t : {prima, dopo}) {
      char testo[16];
      std::tm ora{};
      ::gmtime_r(&t, &ora);
      oggi.emplace_back(testo, std::strftime(testo, sizeof testo, "%Y-%m-%d", &ora));
    }
    EXPECT_TRUE(data[1] == oggi[0] || data[1] == oggi[1]) << epoca << ": " << data[1];
  }
}

TEST_F(Comandi, StandardInputIsTheDash) {
  const auto esito = esegui({"relazione", "-"}, leggi_tutto(file("muro.dat")));
  EXPECT_EQ(esito.stato, 0) << esito.errori;
  std::string atteso = leggi_tutto(file_prova / "muro.relazione.txt");
  const std::string nome = "File:       muro.dat\n";
  atteso.replace(atteso.find(nome), nome.size(), "File:       standard input\n");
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

// The README and doc/documenti.md show doc/esempio.svg as the diagram of
// doc/esempio.dat: it must be what the program draws today, dated 2026-01-01
// as doc/documenti.md says.
TEST_F(Comandi, TheReadmesDiagramIsWhatTheProgramDraws) {
  const variabile_di_prova data("SOURCE_DATE_EPOCH", "1767225600");
  const fs::path doc = SPINTA_DOC;
  fs::copy_file(doc / "esempio.dat", file("esempio.dat"));
  const auto esito = esegui({"diagramma", "esempio.dat"});
  EXPECT_EQ(esito.stato, 0) << esito.errori;
  EXPECT_EQ(esito.uscita, leggi_tutto(doc / "esempio.svg"))
      << "run: cd doc && SOURCE_DATE_EPOCH=1767225600 spinta diagramma esempio.dat -o esempio.svg";
}

// The title given and the footer: program, version, file, date.
TEST_F(Comandi, TheDiagramsTitleAndFooter) {
  const variabile_di_prova data("SOURCE_DATE_EPOCH", "86400");  // 1970-01-02
  const auto esito = esegui({"diagramma", "--titolo", "Muro <A> di via Roma", "muro.dat"});
  EXPECT_EQ(esito.stato, 0) << esito.errori;
  for (const std::string atteso :
       {">Diagramma delle pressioni attive sul muro (metodo di Rankine): Muro &lt;A&gt; di via "
        "Roma</text>",
        ">spinta " SPINTA_VERSIONE " · file muro.dat · 1970-01-02</text>",
        "<title>Muro &lt;A&gt; di via Roma · Diagramma delle pressioni attive: muro.dat</title>"})
    EXPECT_NE(esito.uscita.find(atteso), std::string::npos) << atteso;
  const auto senza = esegui({"diagramma", "muro.dat"});
  EXPECT_NE(
      senza.uscita.find(">Diagramma delle pressioni attive sul muro (metodo di Rankine)</text>"),
      std::string::npos);
}

// doc/documenti.md shows the whole report of doc/esempio.dat: it must be
// what the program writes today.
TEST_F(Comandi, TheDocumentedReportIsWhatTheProgramWrites) {
  const fs::path doc = SPINTA_DOC;
  fs::copy_file(doc / "esempio.dat", file("esempio.dat"));
  const auto esito = esegui({"relazione", "esempio.dat"});
  EXPECT_EQ(esito.stato, 0) << esito.errori;
  const std::string documenti = leggi_tutto(doc / "documenti.md");
  const std::string comando =
      "$ SOURCE_DATE_EPOCH=" + std::string(epoca_prova) + " spinta relazione esempio.dat\n";
  const auto inizio = documenti.find(comando);
  ASSERT_NE(inizio, std::string::npos);
  const auto testo = inizio + comando.size();
  EXPECT_EQ(documenti.substr(testo, documenti.find("```", testo) - testo), esito.uscita)
      << "run: cd doc && SOURCE_DATE_EPOCH=" << epoca_prova << " spinta relazione esempio.dat";
}

TEST_F(Comandi, AFullTableOf499Layers) {
  std::vector<strato_prova> strati;
  for (int i = 1; i <= massimo_strati; ++i)
    strati.push_back({0.5f, 18, static_cast<float>(i % 7), 30, i > 300 ? 1 : 0});
  scrivi_tutto(file("pieno.dat"), testo_file_strati(calcolati(5, strati)));
  const auto relazione = esegui({"relazione", "pieno.dat"});
  EXPECT_EQ(relazione.stato, 0) << relazione.errori;
  EXPECT_NE(relazione.uscita.find("\nNumero di strati:               499\n"
                                  "Altezza del terreno sostenuto:  249.500 m\n"),
            std::string::npos);
  EXPECT_NE(relazione.uscita.find("\n   499  249.000  249.500 "), std::string::npos);
  const auto csv = esegui({"relazione", "--csv", "pieno.dat"});
  EXPECT_EQ(csv.stato, 0) << csv.errori;
  // the header, the layers, the total and its three parts
  EXPECT_EQ(std::count(csv.uscita.begin(), csv.uscita.end(), '\n'), 1 + 499 + 1 + 3);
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
    // ricalcola's default, which replaced the file before
    EXPECT_NE(esito.uscita.find("senza -o non scrive nessun file"), std::string::npos);
    // every command the program takes has its lines, and every line before the
    // notes is a command line, a command line's continuation (indented by 12,
    // nothing explained on it) or an explanation in column 48, the two on one
    // line where the command line leaves room
    for (const char* comando :
         {"relazione", "diagramma", "ricalcola", "lavoro", "strati", "--help | -h", "--version"})
      EXPECT_NE(esito.uscita.find("\n     spinta " + std::string(comando)), std::string::npos);
    std::istringstream righe(esito.uscita);
    for (std::string r; std::getline(righe, r) && r.rfind("FILE.dat", 0) != 0;) {
      const bool comando = r.rfind("uso: spinta", 0) == 0 || r.rfind("     spinta", 0) == 0;
      if (r.find_first_not_of(' ') == 12) {
        EXPECT_EQ(r.find("  ", 12), r.npos) << r;
        continue;
      }
      const std::size_t spazio = r.find("  ", 5);  // before the explanation
      if (comando && spazio == r.npos) continue;   // explained on the lines below
      EXPECT_EQ(r.find_first_not_of(' ', comando ? spazio : 0), 47u) << r;
    }
    EXPECT_NE(esito.uscita.find("Il titolo ha al massimo " +
                                std::to_string(massimo_caratteri_titolo) + " caratteri"),
              std::string::npos);
    EXPECT_NE(esito.uscita.find("Ogni opzione si dà una volta sola."), std::string::npos);
  }
  const auto versione = esegui({"--version"});
  EXPECT_EQ(versione.stato, 0);
  EXPECT_EQ(versione.uscita, "spinta 1.0\n");
}

TEST_F(Comandi, ErrorsAndTheirStatus) {
  scrivi_tutto(file("rotto.dat"), "STRATO \r\n1\r\n2\r\nabc\r\n");
  scrivi_tutto(file("vuoto.dat"), "END\r\n");
  fs::create_directory(file("cartella.dat"));
  std::string cr = leggi_tutto(file("muro.dat"));
  std::erase(cr, '\n');  // carriage returns alone end its lines
  scrivi_tutto(file("cr.dat"), cr);
  scrivi_tutto(file("falda.dat"), "STRATO \n1\n2\n3\n4\n5\n6\n7\n8\n99999999999\nEND\n");
  scrivi_tutto(file("grande.dat"), "END\r\n");
  fs::resize_file(file("grande.dat"), (std::uintmax_t{1} << 20) + 1);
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
      {{"relazione", "--csv=1", "muro.dat"}, 2, "spinta: --csv non vuole un valore" + uso},
      {{"relazione", "--csv", "-o"}, 2, "spinta: manca il valore di -o" + uso},
      {{"relazione", "muro.dat", "--titolo"}, 2, "spinta: manca il valore di --titolo" + uso},
      {{"relazione", "--csv", "--titolo", "Muro", "muro.dat"},
       2,
       "spinta: --titolo non vale con --csv" + uso},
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
      {{"diagramma", "muro.dat", "--sezione"},
       1,
       "spinta: impossibile disegnare la sezione del muro di muro.dat: il file non descrive un "
       "muro\n"},
      {{"diagramma", "muro.dat", "-o", "manca/muro.svg"},
       1,
       "spinta: impossibile salvare il file manca/muro.svg: No such file or directory\n"},
      {{"ricalcola"}, 2, "spinta: manca il file di strati" + uso},
      {{"ricalcola", "a.dat", "b.dat"}, 2, "spinta: un solo file di strati, prego" + uso},
      {{"ricalcola", "--boh", "muro.dat"}, 2, "spinta: opzione sconosciuta: --boh" + uso},
      {{"ricalcola", "muro.dat", "--sovraccarico"},
       2,
       "spinta: manca il valore di --sovraccarico" + uso},
      {{"ricalcola", "manca.dat"},
       1,
       "spinta: impossibile aprire il file manca.dat: No such file or directory\n"},
      {{"ricalcola", "rotto.dat"},
       1,
       "spinta: il file rotto.dat non è un file di strati valido: riga 4, valore non numerico\n"},
      // the reader's true reasons
      {{"relazione", "cr.dat"},
       1,
       "spinta: il file cr.dat non è un file di strati valido: righe terminate solo da CR\n"},
      {{"diagramma", "falda.dat"},
       1,
       "spinta: il file falda.dat non è un file di strati valido: riga 10, numero fuori "
       "intervallo\n"},
      {{"ricalcola", "grande.dat"},
       1,
       "spinta: il file grande.dat supera 1 MiB: non è un file di strati\n"},
  };
  for (const auto& c : casi) {
    const auto esito = esegui(c.argomenti);
    EXPECT_EQ(esito.stato, c.stato) << c.errori;
    EXPECT_EQ(esito.errori, c.errori);
    EXPECT_EQ(esito.uscita, "");
  }
}

// An option given wrong is a usage error that names it, before any file is
// read or written: an empty name, a value for an option that takes none
// (abbreviated too), an option given twice (one value would silently win),
// an ambiguous abbreviation; the words of the command line show their
// controls as "?".
TEST_F(Comandi, OptionsGivenWrongAreUsageErrors) {
  const std::string muro = leggi_tutto(file("muro.dat"));
  const std::string uso = " (spinta --help per l'uso)\n";
  const std::string ripetuta = "spinta: opzione ripetuta: ";
  const struct {
    std::vector<std::string> argomenti;
    std::string errori;
  } casi[] = {
      {{"relazione", "-o", "", "muro.dat"}, "spinta: il nome del file di -o è vuoto" + uso},
      {{"diagramma", "muro.dat", "--output="}, "spinta: il nome del file di -o è vuoto" + uso},
      {{"ricalcola", "muro.dat", "-o", ""}, "spinta: il nome del file di -o è vuoto" + uso},
      {{"relazione", ""}, "spinta: il nome del file di strati è vuoto" + uso},
      {{"relazione", "--ntc=1", "muro.dat"}, "spinta: --ntc non vuole un valore" + uso},
      {{"relazione", "--nt=", "muro.dat"}, "spinta: --ntc non vuole un valore" + uso},
      {{"diagramma", "--ntc=sì", "muro.dat"}, "spinta: --ntc non vuole un valore" + uso},
      {{"relazione", "--xlsx=1", "muro.dat", "-o", "a.xlsx"},
       "spinta: --xlsx non vuole un valore" + uso},
      {{"relazione", "--kh", "nan", "--kh", "0.2", "muro.dat"}, ripetuta + "--kh" + uso},
      {{"relazione", "--kh", "0.2", "--kv=0.1", "--kv", "0.1", "muro.dat"},
       ripetuta + "--kv" + uso},
      {{"relazione", "muro.dat", "-o", "a", "-o", "b"}, ripetuta + "-o" + uso},
      {{"relazione", "muro.dat", "-oa", "--output", "b"}, ripetuta + "--output" + uso},
      {{"relazione", "--titolo", "A", "muro.dat", "--titolo", "B"}, ripetuta + "--titolo" + uso},
      {{"diagramma", "--titolo", "A", "--tit=B", "muro.dat"}, ripetuta + "--titolo" + uso},
      {{"relazione", "--csv", "muro.dat", "--csv"}, ripetuta + "--csv" + uso},
      {{"relazione", "--ntc", "--ntc", "muro.dat"}, ripetuta + "--ntc" + uso},
      {{"ricalcola", "--sovraccarico", "1", "muro.dat", "--sovraccarico", "2"},
       ripetuta + "--sovraccarico" + uso},
      {{"relazione", "--k", "0.1", "muro.dat"}, "spinta: opzione ambigua: --k" + uso},
      {{"relazione", "--\x1b]0;x\x07", "muro.dat"}, "spinta: opzione sconosciuta: --?]0;x?" + uso},
      {{"--\x1b[2J"}, "spinta: opzione sconosciuta: --?[2J" + uso},
      {{"calcola\nspinta: falso"}, "spinta: comando sconosciuto: calcola?spinta: falso" + uso},
  };
  for (const auto& c : casi) {
    const auto esito = esegui(c.argomenti);
    EXPECT_EQ(esito.stato, 2) << c.errori;
    EXPECT_EQ(esito.errori, c.errori);
    EXPECT_EQ(esito.uscita, "") << c.errori;
    EXPECT_EQ(leggi_tutto(file("muro.dat")), muro) << c.errori;
    EXPECT_EQ(std::distance(fs::directory_iterator(cartella_.percorso()), fs::directory_iterator()),
              1)
        << c.errori;
  }
}

// One rule for titles: at most 4096 characters as shown (code points; a
// byte that is not UTF-8 shows as one "?"), for every document; beyond, a
// usage error before anything is read or written.
TEST_F(Comandi, ATitleHasAtMost4096Characters) {
  ASSERT_EQ(massimo_caratteri_titolo, 4096u);
  std::string lungo;
  for (int i = 0; i < 4095; ++i) lungo += i % 2 ? "è" : "a";
  const std::string massimo = lungo + "z", oltre = lungo + "z\xff";
  const std::string rifiuto =
      "spinta: --titolo di 4097 caratteri: al massimo 4096 (spinta --help per l'uso)\n";
  const std::vector<std::vector<std::string>> documenti = {
      {"relazione", "muro.dat"},
      {"relazione", "--csv", "muro.dat"},
      {"relazione", "--xlsx", "muro.dat", "-o", "muro.xlsx"},
      {"diagramma", "muro.dat", "-o", "muro.svg"},
  };
  for (const auto& documento : documenti) {
    auto argomenti = documento;
    argomenti.insert(argomenti.end(), {"--titolo", oltre});
    const auto esito = esegui(argomenti);
    EXPECT_EQ(esito.stato, 2) << documento[1];
    EXPECT_EQ(esito.errori, rifiuto) << documento[1];
    EXPECT_EQ(esito.uscita, "");
    EXPECT_FALSE(fs::exists(file("muro.xlsx")));
    EXPECT_FALSE(fs::exists(file("muro.svg")));
  }
  // 4096 bytes that are not UTF-8 are 4096 characters; one more is too many
  EXPECT_EQ(esegui({"relazione", "muro.dat", "--titolo", std::string(4097, '\xff')}).errori,
            rifiuto);
  const auto relazione = esegui({"relazione", "muro.dat", "--titolo", std::string(4096, '\xff')});
  EXPECT_EQ(relazione.stato, 0) << relazione.errori;
  EXPECT_NE(relazione.uscita.find("\nTitolo:     " + std::string(4096, '?') + "\n"),
            std::string::npos);
  const auto testo = esegui({"relazione", "muro.dat", "--titolo", massimo});
  EXPECT_EQ(testo.stato, 0) << testo.errori;
  EXPECT_NE(testo.uscita.find("\nTitolo:     " + massimo + "\n"), std::string::npos);
  const auto foglio =
      esegui({"relazione", "--xlsx", "muro.dat", "-o", "muro.xlsx", "--titolo", massimo});
  EXPECT_EQ(foglio.stato, 0) << foglio.errori;
  EXPECT_TRUE(fs::exists(file("muro.xlsx")));
  const auto diagramma = esegui({"diagramma", "muro.dat", "--titolo", massimo});
  EXPECT_EQ(diagramma.stato, 0) << diagramma.errori;
  EXPECT_NE(diagramma.uscita.find("<title>" + massimo + " · "), std::string::npos);
}

// The width and the height of an SVG, as its root element gives them.
std::string misure_svg(const std::string& svg) {
  std::smatch m;
  const std::regex radice("<svg [^>]*(width=\"[0-9.]+\" height=\"[0-9.]+\")");
  return std::regex_search(svg, m, radice) ? m[1].str() : "";
}

// The text of the diagram's label on the baseline y.
std::string riga_svg(const std::string& svg, const std::string& y) {
  std::smatch m;
  const std::regex riga("<text x=\"16.00\" y=\"" + y + "\"[^>]*>([^<]*)</text>");
  return std::regex_search(svg, m, riga) ? m[1].str() : "";
}

// A long title or file name never widens the diagram, which would show it
// smaller: the title, the file line and the footer are cut at the width of
// the rest of the picture, with "…", and what follows the name stays.
TEST_F(Comandi, ALongTitleOrNameIsCutAtTheDiagramsWidth) {
  const auto senza = esegui({"diagramma", "muro.dat"});
  ASSERT_EQ(senza.stato, 0) << senza.errori;
  const std::string misure = misure_svg(senza.uscita);
  ASSERT_EQ(misure, "width=\"1195.00\" height=\"981.00\"");
  std::string titolo;
  for (int i = 0; i < 1000; ++i) titolo += "Muro ";  // 5000 characters: 3000 of them
  titolo.resize(3000);
  const std::string nome = std::string(240, 'n') + ".dat";
  fs::copy_file(file("muro.dat"), file(nome.c_str()));
  const auto lungo = esegui({"diagramma", "--titolo", titolo, nome});
  ASSERT_EQ(lungo.stato, 0) << lungo.errori;
  EXPECT_EQ(misure_svg(lungo.uscita), misure);
  const std::string testata = riga_svg(lungo.uscita, "24.00");
  const std::string inizio = "Diagramma delle pressioni attive sul muro (metodo di Rankine): Muro ";
  EXPECT_EQ(testata.substr(0, inizio.size()), inizio) << testata;
  EXPECT_TRUE(testata.ends_with("…")) << testata;
  EXPECT_LT(testata.size(), 300u);
  EXPECT_LE(larghezza_stimata(testata, true), 1195 - 2 * 16 + 1);
  const std::string dati = riga_svg(lungo.uscita, "42.00");
  EXPECT_TRUE(dati.starts_with("File: nnnn")) << dati;
  EXPECT_TRUE(dati.ends_with("n… · 3 strati · altezza del terreno sostenuto 8.000 m")) << dati;
  EXPECT_LE(larghezza_stimata(dati), 1195 - 2 * 16 + 1);
  EXPECT_NE(lungo.uscita.find(">spinta " SPINTA_VERSIONE " · file nnnn"), std::string::npos);
  EXPECT_NE(lungo.uscita.find("n… · 2025-12-24</text>"), std::string::npos);
  // the whole title and name stay in the picture's title, which takes no room
  EXPECT_NE(lungo.uscita.find("<title>" + titolo + " · Diagramma delle pressioni attive: " + nome +
                              "</title>"),
            std::string::npos);
}

TEST_F(Comandi, AFullStandardOutputIsAFailure) {
  for (const char* comando : {"relazione", "diagramma", "ricalcola"}) {
    const auto esito = esegui({comando, "muro.dat"}, "", "/dev/full");
    EXPECT_EQ(esito.stato, 1) << comando;
    EXPECT_EQ(esito.errori, "spinta: errore di scrittura: No space left on device\n") << comando;
  }
}

// The surcharge is a decimal number, finite as a float and not negative;
// anything else is a usage error that names the option, and nothing is
// written.
TEST_F(Comandi, OptionValuesAreFiniteDecimalNumbers) {
  const std::string muro = leggi_tutto(file("muro.dat"));
  const std::string uso = " (spinta --help per l'uso)\n";
  const std::string cento_mila_zeri = "1" + std::string(100000, '0');
  const struct {
    std::string valore;
    int stato;
    std::string errori;
  } casi[] = {
      {"dieci", 2, "spinta: valore non numerico di --sovraccarico: dieci" + uso},
      {"1e999", 2, "spinta: valore fuori intervallo di --sovraccarico: 1e999" + uso},
      {"nan", 2, "spinta: valore non numerico di --sovraccarico: nan" + uso},
      {"-inf", 2, "spinta: valore non numerico di --sovraccarico: -inf" + uso},
      {cento_mila_zeri, 2,
       "spinta: valore fuori intervallo di --sovraccarico: " + cento_mila_zeri + uso},
      {"-1e39", 2, "spinta: valore fuori intervallo di --sovraccarico: -1e39" + uso},
      {"0x10", 2, "spinta: valore non numerico di --sovraccarico: 0x10" + uso},
      {".", 2, "spinta: valore non numerico di --sovraccarico: ." + uso},
      {"\x1b[2J", 2, "spinta: valore non numerico di --sovraccarico: ?[2J" + uso},
      {"-1", 2, "spinta: valore minore di 0 per --sovraccarico: -1" + uso},
      {"-1e-30", 2, "spinta: valore minore di 0 per --sovraccarico: -1e-30" + uso},
      // read as a double, below 0 even where a float would round it to -0
      {"-1e-50", 2, "spinta: valore minore di 0 per --sovraccarico: -1e-50" + uso},
      {"0", 0, ""},
      {"-0", 0, ""},
      {"-1e-400", 0, ""},  // below the least double: a negative zero, taken as 0
      {"5.", 0, ""},
      {"2.5E1", 0, ""},
  };
  for (const auto& c : casi) {
    const auto esito = esegui({"ricalcola", "muro.dat", "--sovraccarico", c.valore});
    EXPECT_EQ(esito.stato, c.stato) << c.valore.substr(0, 20);
    EXPECT_EQ(esito.errori, c.errori) << c.valore.substr(0, 20);
    EXPECT_EQ(esito.uscita.empty(), c.stato != 0) << c.valore.substr(0, 20);
    // under q = 0 layer 1's sa1 is 0 - 2c√ka with c = 0: 0, never "-0"
    EXPECT_EQ(esito.uscita.find("-0.000000"), std::string::npos) << esito.uscita;
    EXPECT_EQ(leggi_tutto(file("muro.dat")), muro);
    EXPECT_EQ(std::distance(fs::directory_iterator(cartella_.percorso()), fs::directory_iterator()),
              1);
  }
}

// A document never goes over the layer file it reads, by its name, through
// a symbolic or a hard link, or as the file standard input is open on, nor
// over any other layer file; it may replace a file of another kind. Files
// refused stay byte for byte as they were, and no temporary file is left.
TEST_F(Comandi, ADocumentNeverGoesOverALayerFile) {
  const std::string muro = leggi_tutto(file("muro.dat"));
  scrivi_tutto(file("altro.dat"), "STRATO \n1\n2\n3\n4\n5\n6\n7\n8\n0\nEND\n");
  scrivi_tutto(file("nota.txt"), "appunti\n");
  fs::create_symlink("muro.dat", file("link.dat"));
  fs::create_hard_link(file("muro.dat"), file("fisso.dat"));
  const std::string letto = "spinta: il file di uscita è il file letto: ";
  const struct {
    std::string file, uscita;
    int stato;
    std::string errori;
  } casi[] = {
      {"muro.dat", "muro.dat", 1, letto + "muro.dat\n"},
      {"muro.dat", "link.dat", 1, letto + "link.dat\n"},
      {"muro.dat", "fisso.dat", 1, letto + "fisso.dat\n"},
      {"-", "/proc/self/fd/0", 1, letto + "/proc/self/fd/0\n"},  // standard input's file
      {"muro.dat", "altro.dat", 1, "spinta: altro.dat è un file di strati: non lo sovrascrivo\n"},
      {"-", "muro.dat", 1, "spinta: muro.dat è un file di strati: non lo sovrascrivo\n"},
      {"muro.dat", "nota.txt", 0, ""},
  };
  const std::vector<std::vector<std::string>> comandi = {
      {"diagramma"}, {"relazione"}, {"relazione", "--csv"}};
  for (const auto& comando : comandi) {
    for (const auto& c : casi) {
      scrivi_tutto(file("nota.txt"), "appunti\n");
      auto argomenti = comando;
      argomenti.insert(argomenti.end(), {c.file, "-o", c.uscita});
      const auto esito = esegui(argomenti, c.file == "-" ? muro : "");
      const std::string caso = comando.back() + " -o " + c.uscita;
      EXPECT_EQ(esito.stato, c.stato) << caso;
      EXPECT_EQ(esito.errori, c.errori) << caso;
      EXPECT_EQ(esito.uscita, "") << caso;
      for (const char* nome : {"muro.dat", "link.dat", "fisso.dat"})
        EXPECT_EQ(leggi_tutto(file(nome)), muro) << caso << " " << nome;
      EXPECT_EQ(leggi_tutto(file("altro.dat")), "STRATO \n1\n2\n3\n4\n5\n6\n7\n8\n0\nEND\n")
          << caso;
      if (c.stato == 0) {
        EXPECT_NE(leggi_tutto(file("nota.txt")), "appunti\n") << caso;
      }
      EXPECT_EQ(
          std::distance(fs::directory_iterator(cartella_.percorso()), fs::directory_iterator()), 5)
          << caso;
    }
  }
}

// A layer file that the reader refuses is still a layer file: one that
// begins as one, whatever is wrong further on, is no document's -o either,
// and stays as it was; a file that only looks like one in its first word's
// letters is not.
TEST_F(Comandi, ADamagedLayerFileIsNoDocumentsTarget) {
  std::string cr = leggi_tutto(file("muro.dat"));
  std::erase(cr, '\n');
  std::string senza_fine = leggi_tutto(file("muro.dat"));
  senza_fine.resize(senza_fine.rfind("END"));
  const struct {
    std::string nome, testo, parola;  // parola: "" when the file may be replaced
  } casi[] = {
      {"cr.dat", cr, "STRATO"},
      {"senza_fine.dat", senza_fine, "STRATO"},
      {"virgola.dat", "STRATO \r\n2,000000\r\n18,000000\r\n", "STRATO"},
      {"vuoto.dat", "\r\n\r\nEND \r\n", "END"},
      {"marcato.dat", "\xEF\xBB\xBFSTRATO 1\n2\n", "STRATO"},
      {"sfera.txt", "STRATOSFERA\n", ""},
      {"nulla.txt", "", ""},
  };
  const std::vector<std::vector<std::string>> comandi = {
      {"relazione"}, {"relazione", "--csv"}, {"relazione", "--xlsx"}, {"diagramma"}};
  for (const auto& comando : comandi) {
    for (const auto& c : casi) {
      scrivi_tutto(file(c.nome.c_str()), c.testo);
      auto argomenti = comando;
      argomenti.insert(argomenti.end(), {"muro.dat", "-o", c.nome});
      const auto esito = esegui(argomenti);
      const std::string caso = comando.back() + " -o " + c.nome;
      if (c.parola.empty()) {
        EXPECT_EQ(esito.stato, 0) << caso << esito.errori;
        EXPECT_NE(leggi_tutto(file(c.nome.c_str())), c.testo) << caso;
        continue;
      }
      EXPECT_EQ(esito.stato, 1) << caso;
      EXPECT_EQ(esito.errori, "spinta: " + c.nome + " comincia con la riga " + c.parola +
                                  " di un file di strati: anche se danneggiato, non lo "
                                  "sovrascrivo\n")
          << caso;
      EXPECT_EQ(esito.uscita, "") << caso;
      EXPECT_EQ(leggi_tutto(file(c.nome.c_str())), c.testo) << caso;
    }
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(cartella_.percorso()), fs::directory_iterator()),
            1 + std::size(casi));
}

// "-o -" is standard output for every command that has -o; no file named
// "-" is made. relazione and its CSV are saved with -o as the diagram is.
TEST_F(Comandi, DashAsOutputIsStandardOutput) {
  const std::vector<std::vector<std::string>> comandi = {
      {"diagramma"}, {"relazione"}, {"relazione", "--csv"}};
  for (const auto& comando : comandi) {
    auto argomenti = comando;
    argomenti.push_back("muro.dat");
    const auto su_uscita = esegui(argomenti);
    ASSERT_EQ(su_uscita.stato, 0) << su_uscita.errori;
    argomenti.insert(argomenti.end(), {"-o", "-"});
    const auto trattino = esegui(argomenti);
    EXPECT_EQ(trattino.stato, 0) << trattino.errori;
    EXPECT_EQ(trattino.uscita, su_uscita.uscita) << comando.back();
    EXPECT_FALSE(fs::exists(file("-"))) << comando.back();
    argomenti.back() = "documento";
    const auto in_file = esegui(argomenti);
    EXPECT_EQ(in_file.stato, 0) << in_file.errori;
    EXPECT_EQ(in_file.uscita, "") << comando.back();
    EXPECT_EQ(leggi_tutto(file("documento")), su_uscita.uscita) << comando.back();
    fs::remove(file("documento"));
  }
  EXPECT_EQ(leggi_tutto(file_prova / "muro.csv"),
            esegui({"relazione", "--csv", "muro.dat", "-o", "-"}).uscita);
}

// A file name cannot forge a line on standard error nor send a terminal
// its controls: a line feed, an escape and the C1 control U+009B (the bytes
// C2 9B) each show as one "?", on standard error, in the report's "File:"
// line and in the diagram's title.
TEST_F(Comandi, FileNamesShowTheirControlsAsQuestionMarks) {
  const std::string nome = "a\nspinta: falso\x1b[31m\xc2\x9b.dat";
  const std::string mostrato = "a?spinta: falso?[31m?.dat";
  fs::copy_file(file("muro.dat"), cartella_.percorso() / nome);
  const auto relazione = esegui({"relazione", nome});
  EXPECT_EQ(relazione.stato, 0) << relazione.errori;
  EXPECT_NE(relazione.uscita.find("\nFile:       " + mostrato + "\n"), std::string::npos)
      << relazione.uscita;
  const auto diagramma = esegui({"diagramma", nome});
  EXPECT_EQ(diagramma.stato, 0) << diagramma.errori;
  EXPECT_NE(
      diagramma.uscita.find("<title>Diagramma delle pressioni attive: " + mostrato + "</title>"),
      std::string::npos);
  const auto titolato = esegui({"diagramma", "--titolo", "Muro\x1b[1m\xc2\x9b\n", nome});
  EXPECT_EQ(titolato.stato, 0) << titolato.errori;
  EXPECT_NE(titolato.uscita.find(
                "<title>Muro?[1m?? · Diagramma delle pressioni attive: " + mostrato + "</title>"),
            std::string::npos)
      << titolato.uscita.substr(0, 600);
  for (const auto& esito : {relazione, diagramma, titolato})
    EXPECT_EQ(esito.uscita.find_first_of("\x1b\x9b"), std::string::npos);
  const struct {
    std::vector<std::string> argomenti;
    std::string errori;
  } casi[] = {
      {{"relazione", "b" + nome},
       "spinta: impossibile aprire il file b" + mostrato + ": No such file or directory\n"},
      {{"diagramma", nome, "-o", nome + "/x.svg"},
       "spinta: impossibile salvare il file " + mostrato + "/x.svg: Not a directory\n"},
      {{"ricalcola", nome, "-o", "c" + nome + "/x.dat"},
       "spinta: impossibile salvare il file c" + mostrato + "/x.dat: No such file or directory\n"},
  };
  for (const auto& c : casi) {
    const auto esito = esegui(c.argomenti);
    EXPECT_EQ(esito.stato, 1) << c.errori;
    EXPECT_EQ(esito.errori, c.errori);
  }
}

// The owner rule holds on every link of the path: a link to a directory
// planted by another user in a sticky, world-writable directory is not
// followed, even by root, and the precious file stays as it was.
TEST_F(Comandi, APlantedDirectoryLinkIsNotFollowed) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can plant a link owned by another user";
  constexpr uid_t nobody = 65534;
  fs::create_directory(file("tmp"));
  ASSERT_EQ(::chmod(file("tmp").c_str(), 01777), 0);
  fs::create_directory(file("riservata"));
  scrivi_tutto(file("riservata/prezioso.txt"), "prezioso\n");
  fs::create_symlink(file("riservata"), file("tmp/evildir"));
  ASSERT_EQ(::lchown(file("tmp/evildir").c_str(), nobody, nobody), 0);
  for (const char* bersaglio : {"tmp/evildir/prezioso.txt", "tmp/evildir/nuovo.txt"}) {
    const auto esito = esegui({"diagramma", "muro.dat", "-o", bersaglio});
    EXPECT_EQ(esito.stato, 1);
    EXPECT_EQ(esito.errori, std::string("spinta: impossibile salvare il file ") + bersaglio +
                                ": Permission denied\n");
  }
  EXPECT_EQ(leggi_tutto(file("riservata/prezioso.txt")), "prezioso\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(file("riservata")), fs::directory_iterator()), 1);
}

}  // namespace
