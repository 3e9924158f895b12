// The documents of a job file through the built program: the same figures
// as the layer file of the same layers, the water table cut into a layer,
// the conversions both ways, the command line over the file, and the faults
// of a job file with their place.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/processo.h"

namespace fs = std::filesystem;

namespace {

const fs::path file_prova = SPINTA_FILE;

// The README's example (doc/esempio.dat): 1 m of sand, 2 m of clay, 2 m of
// submerged sand, no surcharge, as a job file with 3.14 for pi.
constexpr const char* esempio_lavoro =
    "[identificazione]\n"
    "titolo = \"Muro di prova\"\n"
    "luogo = \"Vicenza\"\n"
    "committente = \"Comune\"\n"
    "progettista = \"Ing. Rossi\"\n"
    "\n"
    "[[strato]]\nspessore = 1\ngamma = 18\nc = 0\nphi = 30\n"
    "[[strato]]\nspessore = 2.0\ngamma = 19\nc = 10\nphi = 20\n"
    "[[strato]]\nspessore = 2\ngamma = 20\nc = 0\nphi = 35\nsotto_falda = true\n"
    "\n"
    "[calcolo]\npi = \"3.14\"\n";

// The same with the water table given by its depth, at the third layer's
// top, which then takes its gamma_saturo.
constexpr const char* esempio_con_falda =
    "[falda]\nprofondita = 3\n"
    "[[strato]]\nspessore = 1\ngamma = 18\nc = 0\nphi = 30\n"
    "[[strato]]\nspessore = 2\ngamma = 19\nc = 10\nphi = 20\n"
    "[[strato]]\nspessore = 2\ngamma = 18.5\ngamma_saturo = 20\nc = 0\nphi = 35\n"
    "[calcolo]\npi = \"3.14\"\n";

class Lavoro : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy_file(file_prova / "esempio_tre_strati.dat", file("e.dat"));
    scrivi_tutto(file("e.toml"), esempio_lavoro);
  }
  fs::path file(const std::string& nome) const { return cartella_.percorso() / nome; }
  esito_processo esegui(const std::vector<std::string>& argomenti,
                        const std::string& ingresso = "") const {
    return esegui_comando_spinta(argomenti, cartella_.percorso(), ingresso);
  }
  cartella_temporanea cartella_;
  variabile_di_prova epoca_{"SOURCE_DATE_EPOCH", "1766534400"};
};

std::vector<std::string> righe(const std::string& testo) {
  std::vector<std::string> r;
  std::size_t inizio = 0;
  for (std::size_t fine; (fine = testo.find('\n', inizio)) != std::string::npos; inizio = fine + 1)
    r.push_back(testo.substr(inizio, fine - inizio));
  if (inizio < testo.size()) r.push_back(testo.substr(inizio));
  return r;
}

// One blank for each run of blanks: the heading's values line up after its
// longest label, which the lines of the work change.
std::string spazi_semplici(const std::string& riga) {
  std::string r;
  for (const char c : riga)
    if (c != ' ' || r.empty() || r.back() != ' ') r += c;
  return r;
}

// The report without its heading's lines of the work and the file and
// without its "Dati" section, the part that a job and its layer file share.
std::string senza_intestazione_e_dati(const std::string& relazione) {
  const std::size_t dati = relazione.find("\nDati\n----\n");
  const std::size_t metodo = relazione.find("\nMetodo e ipotesi\n");
  if (dati == std::string::npos || metodo == std::string::npos) return "(senza sezioni)";
  std::string r;
  for (const std::string& riga : righe(relazione.substr(0, dati)))
    if (!riga.starts_with("Titolo:") && !riga.starts_with("Luogo:") &&
        !riga.starts_with("Committente:") && !riga.starts_with("Progettista:") &&
        !riga.starts_with("File:"))
      r += spazi_semplici(riga) + "\n";
  return r + relazione.substr(metodo);
}

// The section "Dati" alone.
std::string sezione_dati(const std::string& relazione) {
  const std::size_t dati = relazione.find("\nDati\n----\n");
  const std::size_t metodo = relazione.find("\nMetodo e ipotesi\n");
  if (dati == std::string::npos || metodo == std::string::npos) return "";
  return relazione.substr(dati, metodo - dati);
}

// The diagram without the lines that name the work or the file.
std::string senza_nomi(const std::string& svg, const std::vector<std::string>& nomi) {
  std::string r;
  for (const std::string& riga : righe(svg)) {
    bool nomina = false;
    for (const std::string& n : nomi) nomina = nomina || riga.find(n) != std::string::npos;
    if (!nomina) r += riga + "\n";
  }
  return r;
}

TEST_F(Lavoro, TheReadmesExampleGivesTheLayerFilesDocuments) {
  scrivi_tutto(file("f.toml"), esempio_con_falda);
  const std::vector<std::string> sezioni = {"--ntc",   "--ag", "0.18",         "--f0", "2.4",
                                            "--suolo", "C",    "--topografia", "T1"};
  const auto con = [&](std::vector<std::string> a) {
    a.insert(a.end(), sezioni.begin(), sezioni.end());
    return a;
  };
  const auto strati = esegui(con({"relazione", "e.dat"}));
  ASSERT_EQ(strati.stato, 0) << strati.errori;
  const auto csv_strati = esegui(con({"relazione", "--csv", "e.dat"}));
  const auto svg_strati = esegui({"diagramma", "e.dat"});
  for (const char* lavoro : {"e.toml", "f.toml"}) {
    const auto r = esegui(con({"relazione", lavoro}));
    ASSERT_EQ(r.stato, 0) << r.errori;
    EXPECT_EQ(r.errori, "");
    EXPECT_EQ(senza_intestazione_e_dati(r.uscita), senza_intestazione_e_dati(strati.uscita))
        << lavoro;
    EXPECT_NE(sezione_dati(r.uscita), sezione_dati(strati.uscita));
    const auto csv = esegui(con({"relazione", "--csv", lavoro}));
    EXPECT_EQ(csv.stato, 0) << csv.errori;
    EXPECT_EQ(csv.uscita, csv_strati.uscita) << lavoro;
    const auto svg = esegui({"diagramma", lavoro});
    EXPECT_EQ(svg.stato, 0) << svg.errori;
    EXPECT_EQ(senza_nomi(svg.uscita, {"e.dat", lavoro, "Diagramma delle pressioni attive"}),
              senza_nomi(svg_strati.uscita, {"e.dat", lavoro, "Diagramma delle pressioni attive"}));
  }
  const auto r = esegui({"relazione", "e.toml"});
  EXPECT_NE(r.uscita.find("Titolo:       Muro di prova\n"
                          "Luogo:        Vicenza\n"
                          "Committente:  Comune\n"
                          "Progettista:  Ing. Rossi\n"
                          "File:         e.toml\n"),
            std::string::npos)
      << r.uscita;
  const auto svg = esegui({"diagramma", "e.toml"});
  EXPECT_NE(svg.uscita.find("sul muro (metodo di Rankine): Muro di prova · Vicenza · committente "
                            "Comune · progettista Ing. Rossi"),
            std::string::npos)
      << svg.uscita;
}

// The declarations as the Dati section of each job states them.
TEST_F(Lavoro, TheDataSectionShowsTheDeclarations) {
  scrivi_tutto(file("q.toml"),
               "[sovraccarico]\nvalore = 12.5\ntipo = \"variabile\"\npsi2 = 0.3\n"
               "[falda]\nprofondita = 1.5\n"
               "[[strato]]\nnome = \"sabbia\"\nspessore = 4\ngamma = 18\ngamma_saturo = 20\n"
               "c = 0\nphi = 30\n");
  scrivi_tutto(file("g.toml"),
               "[sovraccarico]\nvalore = 8\ntipo = \"permanente\"\n"
               "[[strato]]\nspessore = 3\ngamma = 18\nc = 0\nphi = 30\n");
  const auto q = sezione_dati(esegui({"relazione", "q.toml"}).uscita);
  for (const char* atteso :
       {"Sovraccarico q:                    12.50 kPa, variabile (Q), dichiarato nel file di "
        "lavoro\n",
        "Coefficiente ψ2 del sovraccarico:  0.3 (dal file di lavoro)\n",
        "Falda:                             1.500 m sotto il piano campagna\n",
        // both pieces of the cut layer, each with the layer's two weights
        "     1  sabbia (sopra falda)    18.00    20.00\n",
        "     2  sabbia (sotto falda)    18.00    20.00\n"})
    EXPECT_NE(q.find(atteso), std::string::npos) << atteso << "\n" << q;
  const auto g = sezione_dati(esegui({"relazione", "g.toml"}).uscita);
  for (const char* atteso :
       {"8.00 kPa, permanente (G2), dichiarato nel file di lavoro\n",
        "non si applica: il carico permanente entra per intero nella combinazione sismica\n",
        "Falda:                             assente\n", "     1  strato 1    18.00        -\n"})
    EXPECT_NE(g.find(atteso), std::string::npos) << atteso << "\n" << g;
}

// A layer 4 m thick under q 10, the water table 2.5 m down: cut there, the
// same figures as the two layers cut by hand, and the water's thrust that of
// 1.5 m of water, 10 * 1.5^2 / 2 = 11.25 kN/m at 1.5 / 3 = 0.5 m.
TEST_F(Lavoro, AWaterTableInsideALayerIsTheLayerCutByHand) {
  scrivi_tutto(file("dentro.toml"),
               "[sovraccarico]\nvalore = 10\ntipo = \"variabile\"\n[falda]\nprofondita = 2.5\n"
               "[[strato]]\nspessore = 4\ngamma = 18\ngamma_saturo = 20\nc = 0\nphi = 30\n"
               "[calcolo]\npi = \"3.14\"\n");
  scrivi_tutto(file("a_mano.toml"),
               "[sovraccarico]\nvalore = 10\ntipo = \"variabile\"\n"
               "[[strato]]\nspessore = 2.5\ngamma = 18\nc = 0\nphi = 30\n"
               "[[strato]]\nspessore = 1.5\ngamma = 20\nc = 0\nphi = 30\nsotto_falda = true\n"
               "[calcolo]\npi = \"3.14\"\n");
  for (const std::vector<std::string>& comando :
       {std::vector<std::string>{"relazione", "--csv"}, {"relazione", "--ntc"}, {"diagramma"}}) {
    auto a = comando, b = comando;
    a.push_back("dentro.toml");
    b.push_back("a_mano.toml");
    const auto dentro = esegui(a), a_mano = esegui(b);
    ASSERT_EQ(dentro.stato, 0) << dentro.errori;
    const bool testo = comando.back() == "--ntc";
    if (testo)
      EXPECT_EQ(senza_intestazione_e_dati(dentro.uscita), senza_intestazione_e_dati(a_mano.uscita));
    else
      EXPECT_EQ(senza_nomi(dentro.uscita, {".toml"}), senza_nomi(a_mano.uscita, {".toml"}));
  }
  const auto csv = esegui({"relazione", "--csv", "dentro.toml"});
  // The lower piece: 2.5 to 4 m, gamma_saturo 20, under the water table;
  // sv = 10 + 18 * 2.5 = 55 at its top and 55 + 20 * 1.5 = 85 at its
  // bottom, u 0 and 10 * 1.5 = 15, sv' 55 and 70; ka = tan^2(30 deg) with
  // 3.14 for pi, 0.332925 to six decimals.
  EXPECT_NE(csv.uscita.find("\r\nstrato,2,2.5,4,1.5,20,0,30,1,0.332925,55,85,0,15,55,70,"),
            std::string::npos)
      << csv.uscita;
  const std::size_t acqua = csv.uscita.find("\r\nparte,acqua,");
  ASSERT_NE(acqua, std::string::npos);
  EXPECT_NE(csv.uscita.find(",11.25,,,0.5,5.625,", acqua), std::string::npos) << csv.uscita;
}

// Every kept layer file that passes the documents' check comes back byte
// for byte through its job file; the others are refused with the check's
// own message, the one relazione gives.
TEST_F(Lavoro, LayerFileToJobFileAndBack) {
  int convertiti = 0;
  std::vector<std::string> rifiutati;
  for (const auto& voce : fs::directory_iterator(file_prova)) {
    if (voce.path().extension() != ".dat") continue;
    const std::string nome = voce.path().stem().string();
    fs::copy_file(voce.path(), file(nome + ".dat"), fs::copy_options::overwrite_existing);
    const auto lavoro = esegui({"lavoro", nome + ".dat", "-o", nome + ".toml"});
    const auto relazione = esegui({"relazione", nome + ".dat"});
    if (relazione.stato != 0) {
      EXPECT_EQ(lavoro.stato, 1) << nome;
      EXPECT_EQ(lavoro.errori, relazione.errori) << nome;
      EXPECT_FALSE(fs::exists(file(nome + ".toml")));
      rifiutati.push_back(nome);
      continue;
    }
    ASSERT_EQ(lavoro.stato, 0) << nome << ": " << lavoro.errori;
    const std::string testo = leggi_tutto(file(nome + ".toml"));
    EXPECT_TRUE(testo.starts_with("# File di lavoro di " + nome +
                                  ".dat, scritto da spinta "
                                  "lavoro"))
        << testo;
    EXPECT_NE(testo.find("[calcolo]\npi = \"3.14\"\n"), std::string::npos);
    const auto strati = esegui({"strati", nome + ".toml", "-o", nome + ".di_nuovo.dat"});
    ASSERT_EQ(strati.stato, 0) << nome << ": " << strati.errori;
    EXPECT_EQ(leggi_tutto(file(nome + ".di_nuovo.dat")), leggi_tutto(voce.path())) << nome;
    ++convertiti;
  }
  EXPECT_GE(convertiti, 10);
  // the three files whose stored results follow the old rules
  std::sort(rifiutati.begin(), rifiutati.end());
  EXPECT_EQ(rifiutati, (std::vector<std::string>{"falda_regola_vecchia", "falda_regola_vecchia_tre",
                                                 "muro_vecchio"}));
}

// The README's quick start: the shipped example reads, with every section it
// asks for, and its layers convert to a layer file that the documents take.
TEST_F(Lavoro, TheShippedExampleJobFile) {
  const std::string esempio = (fs::path(SPINTA_DOC) / "esempio.toml").string();
  const auto r = esegui({"relazione", esempio});
  ASSERT_EQ(r.stato, 0) << r.errori;
  EXPECT_EQ(r.errori, "");
  for (const char* atteso :
       {"Titolo:       Muro di sostegno, via Roma\n", "Progettista:  Ing. Maria Bianchi\n",
        "Valori di progetto (NTC 2018)", "Spinta sismica", "dato (ag nel file)", "ghiaia sabbiosa"})
    EXPECT_NE(r.uscita.find(atteso), std::string::npos) << atteso;
  const auto strati = esegui({"strati", esempio, "-o", "esempio.dat"});
  ASSERT_EQ(strati.stato, 0) << strati.errori;
  EXPECT_EQ(esegui({"relazione", "esempio.dat"}).stato, 0);
  // the writer takes every option a job passes it: the identification, pi,
  // where the seismic data came from
  const auto foglio = esegui({"relazione", "--xlsx", esempio, "-o", "esempio.xlsx"});
  ASSERT_EQ(foglio.stato, 0) << foglio.errori;
  EXPECT_EQ(leggi_tutto(file("esempio.xlsx")).rfind("PK\x03\x04", 0), 0u);  // a zip archive
}

TEST_F(Lavoro, JobFileOnStandardInputAndEitherWayOnStandardOutput) {
  const auto da_ingresso = esegui({"relazione", "--csv", "--toml", "-"}, esempio_lavoro);
  EXPECT_EQ(da_ingresso.stato, 0) << da_ingresso.errori;
  EXPECT_EQ(da_ingresso.uscita, esegui({"relazione", "--csv", "e.toml"}).uscita);
  const auto strati = esegui({"strati", "--toml", "-", "-o", "-"}, esempio_lavoro);
  EXPECT_EQ(strati.stato, 0) << strati.errori;
  EXPECT_EQ(strati.uscita, leggi_tutto(file("e.dat")));
  const auto lavoro = esegui({"lavoro", "-"}, leggi_tutto(file("e.dat")));
  EXPECT_EQ(lavoro.stato, 0) << lavoro.errori;
  EXPECT_TRUE(lavoro.uscita.starts_with("# File di lavoro di standard input, "));
  // a layer file's text is no job file
  const auto sbagliato = esegui({"relazione", "--toml", "-"}, leggi_tutto(file("e.dat")));
  EXPECT_EQ(sbagliato.stato, 1);
  EXPECT_TRUE(sbagliato.errori.starts_with("spinta: standard input:1:")) << sbagliato.errori;
}

// The seismic section says where each value came from; a route given on
// the command line replaces the whole [sisma], --psi2 only psi2.
TEST_F(Lavoro, TheCommandLineWinsOverTheFile) {
  scrivi_tutto(file("s.toml"),
               "[identificazione]\ntitolo = \"dal file\"\n"
               "[sovraccarico]\nvalore = 10\ntipo = \"variabile\"\npsi2 = 0.3\n"
               "[[strato]]\nspessore = 3\ngamma = 18\nc = 0\nphi = 30\n"
               "[sisma]\nkh = 0.1\nkh_ribaltamento = 0.15\n");
  const auto dal_file = esegui({"relazione", "s.toml"});
  ASSERT_EQ(dal_file.stato, 0) << dal_file.errori;
  for (const char* atteso :
       {"Titolo:     dal file\n", "dato (kh nel file)", "dato (kh_ribaltamento nel file)",
        "dato (psi2 nel file)", "  titolo:                       dal file di lavoro\n"})
    EXPECT_NE(dal_file.uscita.find(atteso), std::string::npos) << atteso;
  EXPECT_EQ(dal_file.uscita.find("Valori di progetto"), std::string::npos);

  const auto kh = esegui({"relazione", "s.toml", "--kh", "0.2", "--ntc", "--titolo", "dato"});
  ASSERT_EQ(kh.stato, 0) << kh.errori;
  for (const char* atteso : {"Titolo:     dato\n", "dato (--kh)", "dato (psi2 nel file)",
                             "chiesti dalla riga di comando, --ntc", "Valori di progetto",
                             "  titolo:                       dalla riga di comando, --titolo\n"})
    EXPECT_NE(kh.uscita.find(atteso), std::string::npos) << atteso;
  EXPECT_EQ(kh.uscita.find("kh,rib"), std::string::npos);  // the file's whole [sisma] replaced

  const auto psi2 = esegui({"relazione", "s.toml", "--psi2", "0.5"});
  ASSERT_EQ(psi2.stato, 0) << psi2.errori;
  for (const char* atteso : {"dato (kh nel file)", "dato (--psi2)",
                             "Coefficiente ψ2 del sovraccarico:  0.5 (dalla riga di comando, "
                             "--psi2)\n",
                             // 0.5 * 10
                             "ψ2 · q = 0.5 · 10.00 = 5.00 kPa"})
    EXPECT_NE(psi2.uscita.find(atteso), std::string::npos) << atteso;

  const auto sito = esegui(
      {"relazione", "s.toml", "--ag", "0.18", "--f0", "2.4", "--suolo", "C", "--topografia", "T1"});
  ASSERT_EQ(sito.stato, 0) << sito.errori;
  EXPECT_NE(sito.uscita.find("dato (--ag)"), std::string::npos);
  EXPECT_EQ(sito.uscita.find("kh nel file"), std::string::npos);

  const auto diagramma = esegui({"diagramma", "s.toml", "--titolo", "dato"});
  ASSERT_EQ(diagramma.stato, 0) << diagramma.errori;
  EXPECT_NE(diagramma.uscita.find("(metodo di Rankine): dato</text>"), std::string::npos);
  EXPECT_EQ(diagramma.uscita.find("dal file"), std::string::npos);
}

TEST_F(Lavoro, UsageErrorsOfAJob) {
  scrivi_tutto(file("g.toml"),
               "[sovraccarico]\nvalore = 8\ntipo = \"permanente\"\n"
               "[[strato]]\nspessore = 3\ngamma = 18\nc = 0\nphi = 30\n[sisma]\nkh = 0.1\n");
  const std::string aiuto = " (spinta --help per l'uso)\n";
  const struct {
    std::vector<std::string> argomenti;
    std::string errore;
  } casi[] = {
      {{"relazione", "g.toml", "--psi2", "0.5"},
       "spinta: --psi2 con un sovraccarico permanente (G2): ψ2 vale solo per un carico variabile" +
           aiuto},
      {{"relazione", "e.toml", "--psi2", "0.5"},
       "spinta: --psi2 senza --kh né --ag, e il file di lavoro non ha [sisma]" + aiuto},
      {{"relazione", "e.toml", "--psi2", "2"},
       "spinta: valore maggiore di 1 per --psi2: 2" + aiuto},
      {{"relazione", "e.toml", "--kh", "0.1", "--ag", "0.1"},
       "spinta: --kh e --ag insieme: i coefficienti sismici si danno (--kh) o si ricavano dal "
       "sito (--ag), non nei due modi" +
           aiuto},
      {{"relazione", "--toml", "e.toml", "e.dat"}, "spinta: un solo file di strati, prego" + aiuto},
      {{"lavoro", "e.toml"},
       "spinta: spinta lavoro vuole un file di strati: e.toml è già un file di lavoro" + aiuto},
      {{"lavoro", "e.dat", "-o", "e.txt"},
       "spinta: -o e.txt: un file di lavoro ha un nome che finisce con .toml" + aiuto},
      {{"strati", "e.dat"},
       "spinta: spinta strati vuole un file di lavoro (FILE.toml, o --toml -): e.dat non "
       "finisce con .toml" +
           aiuto},
      {{"strati", "e.toml", "-o", "x.TOML"},
       "spinta: -o x.TOML: un file di strati non ha il nome di un file di lavoro (.toml)" + aiuto},
  };
  for (const auto& c : casi) {
    const auto r = esegui(c.argomenti);
    EXPECT_EQ(r.stato, 2) << c.argomenti.back();
    EXPECT_EQ(r.errori, c.errore);
    EXPECT_EQ(r.uscita, "");
  }
}

// No output replaces a file: the conversions make new files only, and a
// document goes to no .toml name.
TEST_F(Lavoro, OutputsNeverReplaceAFile) {
  scrivi_tutto(file("altro.toml"), "# a hand-written job\n");
  const struct {
    std::vector<std::string> argomenti;
    std::string errore;
  } casi[] = {
      {{"lavoro", "e.dat", "-o", "altro.toml"},
       "spinta: il file altro.toml esiste già: spinta lavoro non sovrascrive nessun file\n"},
      {{"strati", "e.toml", "-o", "e.dat"},
       "spinta: il file e.dat esiste già: spinta strati non sovrascrive nessun file\n"},
      {{"relazione", "e.toml", "-o", "altro.toml"},
       "spinta: altro.toml ha l'estensione di un file di lavoro: un documento non ci va\n"},
      {{"relazione", "e.toml", "-o", "e.toml"},
       "spinta: il file di uscita è il file letto: e.toml\n"},
      {{"diagramma", "e.toml", "-o", "e.dat"},
       "spinta: e.dat è un file di strati: non lo sovrascrivo\n"},
  };
  for (const auto& c : casi) {
    const std::string prima = leggi_tutto(file(c.argomenti[3]));
    const auto r = esegui(c.argomenti);
    EXPECT_EQ(r.stato, 1) << c.argomenti[0];
    EXPECT_EQ(r.errori, c.errore);
    EXPECT_EQ(leggi_tutto(file(c.argomenti[3])), prima);
  }
}

// A job file's faults as the commands report them: the file, line and
// column, and what is wrong; a file that no job can be is refused unread.
TEST_F(Lavoro, BadJobFilesNameTheirPlace) {
  const struct {
    std::string testo;
    std::string errore;
  } casi[] = {
      {"[[strato]]\nspessore = 1\ngamma = -1\nc = 0\nphi = 30\n",
       "spinta: m.toml:3:9: strato 1: gamma -1 non positivo\n"},
      {"[[strato]]\nspessore = 1\ngama = 18\nc = 0\nphi = 30\n",
       "spinta: m.toml:3:1: strato 1: chiave sconosciuta gama\n"},
      {"[falda]\nprofondita = 0.5\n[[strato]]\nnome = \"ghiaia\"\nspessore = 1\ngamma = 18\n"
       "c = 0\nphi = 30\n",
       "spinta: m.toml:3:1: strato 1 \"ghiaia\": gamma_saturo mancante, lo strato è sotto la "
       "falda\n"},
      {"[[strato]]\nspessore = 1\ngamma = 18\nc = 0\nphi = 30\n[calcolo]\npi = 3.14\n",
       "spinta: m.toml:7:6: calcolo: pi deve essere una stringa, non un numero con la virgola\n"},
      {"[[strato]\n", "spinta: m.toml:1:"},
      // each value in its range, their product beyond a float
      {"[[strato]]\nspessore = 1e30\ngamma = 1e30\nc = 0\nphi = 30\n",
       "spinta: m.toml, strato 1: sv inf non finito\n"},
  };
  for (const auto& c : casi) {
    scrivi_tutto(file("m.toml"), c.testo);
    for (const char* comando : {"relazione", "diagramma", "strati"}) {
      const auto r = esegui({comando, "m.toml"});
      EXPECT_EQ(r.stato, 1) << c.testo;
      EXPECT_TRUE(r.errori.starts_with(c.errore)) << r.errori;
      EXPECT_EQ(r.uscita, "");
    }
  }
  scrivi_tutto(file("grande.toml"), "# " + std::string(1 << 20, 'x') + "\n");
  const auto grande = esegui({"relazione", "grande.toml"});
  EXPECT_EQ(grande.stato, 1);
  EXPECT_EQ(grande.errori, "spinta: il file grande.toml supera 1 MiB: non è un file di lavoro\n");
  fs::create_directory(file("cartella.toml"));
  const auto cartella = esegui({"relazione", "cartella.toml"});
  EXPECT_EQ(cartella.stato, 1);
  EXPECT_TRUE(cartella.errori.starts_with("spinta: impossibile aprire il file cartella.toml: "))
      << cartella.errori;
}

}  // namespace
