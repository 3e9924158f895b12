// relazione with --ntc and the seismic options through the built program:
// the added sections after a characteristic part that does not change, the
// CSV lines against the report's figures, the usage errors and the partial
// seismic results.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "files/formato.h"
#include "tests/processo.h"
#include "tests/strati_prova.h"

namespace fs = std::filesystem;

namespace {

const fs::path file_prova = SPINTA_FILE;

class SezioniComandi : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("SOURCE_DATE_EPOCH", "1767225600", 1);
    for (const char* nome : {"muro.dat", "esempio_tre_strati.dat"})
      fs::copy_file(file_prova / nome, cartella_.percorso() / nome);
  }
  void TearDown() override { ::unsetenv("SOURCE_DATE_EPOCH"); }
  esito_processo esegui(const std::vector<std::string>& argomenti) const {
    return esegui_comando_spinta(argomenti, cartella_.percorso());
  }
  std::string uscita(const std::vector<std::string>& argomenti) const {
    const auto e = esegui(argomenti);
    EXPECT_EQ(e.stato, 0) << e.errori;
    EXPECT_EQ(e.errori, "");
    return e.uscita;
  }
  void salva(const char* nome, float q, const std::vector<strato_prova>& strati) const {
    scrivi_tutto(cartella_.percorso() / nome, testo_file_strati(calcolati(q, strati)));
  }
  cartella_temporanea cartella_;
};

// The expected sections are laid out by tests/sezioni_attese.py from its own
// arithmetic (the test sezioni_attese holds it to them).
std::string atteso(const char* nome) { return leggi_tutto(file_prova / nome); }

// The options of the expected sections (tests/sezioni_attese.sh): the site
// of the worked example for the README's example, the coefficients given
// for the wall.
const std::vector<std::string> sito_di_prova = {"--ag",    "0.18", "--f0",         "2.4",
                                                "--suolo", "C",    "--topografia", "T1"};
const std::vector<std::string> coefficienti_di_prova = {
    "--kh", "0.1", "--kv", "0.05", "--psi2", "0.5", "--kh-ribaltamento", "0.15"};

std::vector<std::string> con(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A report without its closing section, which the sections asked for come
// before: tests/file/codice_di_calcolo.*.txt are the closings of the reports
// with sections, worked out by tests/relazione_attesa.py.
std::string senza_codice(const std::string& relazione) {
  const auto codice = relazione.find("\n\n\nCodice di calcolo (NTC 2018, §10.2)\n");
  EXPECT_NE(codice, std::string::npos);
  return relazione.substr(0, codice + 1);
}

TEST_F(SezioniComandi, SectionsFollowAnUnchangedCharacteristicReport) {
  const std::string esempio = atteso("esempio_tre_strati.sezioni.txt");
  const std::size_t inizio_sisma = esempio.find("\n\n\nSpinta sismica");
  ASSERT_NE(inizio_sisma, std::string::npos);
  const std::string ntc = esempio.substr(0, inizio_sisma + 1),
                    sisma = esempio.substr(inizio_sisma + 1);
  const std::string base = senza_codice(uscita({"relazione", "esempio_tre_strati.dat"}));
  const std::string codice_ntc = atteso("codice_di_calcolo.ntc.txt"),
                    codice_sisma = atteso("codice_di_calcolo.sisma.txt"),
                    codice_tutto = atteso("codice_di_calcolo.ntc_sisma.txt");
  EXPECT_EQ(uscita(con({"relazione", "esempio_tre_strati.dat", "--ntc"}, sito_di_prova)),
            base + esempio + codice_tutto);
  EXPECT_EQ(uscita({"relazione", "--ntc", "esempio_tre_strati.dat"}), base + ntc + codice_ntc);
  EXPECT_EQ(uscita(con({"relazione", "esempio_tre_strati.dat"}, sito_di_prova)),
            base + sisma + codice_sisma);
  EXPECT_EQ(
      uscita(con(con({"relazione", "muro.dat"}, coefficienti_di_prova), {"--ntc"})),
      senza_codice(uscita({"relazione", "muro.dat"})) + atteso("muro.sezioni.txt") + codice_tutto);
}

TEST_F(SezioniComandi, DesignSectionOfACrackedCohesiveLayerAndOfTheRealWall) {
  // coesivo_fessura.dat: 4 m of c 10, phi 20 under q 5, S_d 47.31 on the
  // effects and 59.87 on the actions; muro_reale_q10.dat: 1.5 m of c 5 over
  // sand and submerged sand under q 10, 178.17 and 180.96.
  for (const char* nome : {"coesivo_fessura", "muro_reale_q10"}) {
    const std::string dat = std::string(nome) + ".dat";
    fs::copy_file(file_prova / dat, cartella_.percorso() / dat);
    EXPECT_EQ(uscita({"relazione", dat, "--ntc"}),
              senza_codice(uscita({"relazione", dat})) +
                  atteso((std::string(nome) + ".ntc.txt").c_str()) +
                  atteso("codice_di_calcolo.ntc.txt"))
        << nome;
  }
}

// The samples of the report of doc/esempio.dat, in the README and in full
// in doc/documenti.md: the block after each line announcing it, cut by "..."
// lines into pieces that must stand, in order, in what the program writes
// today.
std::vector<std::string> pezzi_del_campione(const std::string& testo, const std::string& annuncio) {
  const auto annunciato = testo.find(annuncio);
  EXPECT_NE(annunciato, std::string::npos) << annuncio;
  if (annunciato == std::string::npos) return {};
  const auto inizio = testo.find("```\n", annunciato) + 4;
  std::stringstream blocco(testo.substr(inizio, testo.find("```", inizio) - inizio));
  std::vector<std::string> pezzi{""};
  for (std::string riga; std::getline(blocco, riga);) {
    if (riga == "...")
      pezzi.emplace_back();
    else
      pezzi.back() += riga + "\n";
  }
  return pezzi;
}

TEST_F(SezioniComandi, TheSamplesOfTheDocumentationAreWhatTheProgramWrites) {
  const fs::path doc = SPINTA_DOC;
  fs::copy_file(doc / "esempio.dat", cartella_.percorso() / "esempio.dat");
  const std::string relazione = uscita(con({"relazione", "esempio.dat", "--ntc"}, sito_di_prova));
  // the shipped job file, with its wall, as the README's quick start runs it
  const std::string muro = uscita({"relazione", (doc / "esempio.toml").string()});
  const std::string readme = leggi_tutto(doc.parent_path() / "README.md");
  const std::string documenti = leggi_tutto(doc / "documenti.md");
  const struct {
    const std::string& testo;
    const char* annuncio;
    const std::string& relazione;
  } campioni[] = {
      {readme, "the thrust on the wall. Its last characteristic section,\nfor `doc/esempio.dat`:",
       relazione},
      {readme,
       "\"Verifiche del muro (NTC 2018)\", the wall's forces and checks, for\n"
       "`doc/esempio.toml`:",
       muro},
      {documenti, "For the three-layer example (`doc/esempio.dat`), the section reads:", relazione},
      {documenti,
       "The example on the site of ag 0.18, F0 2.4, ground C, T1 (`spinta relazione esempio.dat "
       "--ag 0.18 --f0 2.4 --suolo C --topografia T1`):",
       relazione},
  };
  for (const auto& [testo, annuncio, scritta] : campioni) {
    const auto pezzi = pezzi_del_campione(testo, annuncio);
    EXPECT_GE(pezzi.size(), 2u) << annuncio;
    std::size_t dove = 0;
    for (const std::string& pezzo : pezzi) {
      const auto trovato = scritta.find(pezzo, dove);
      ASSERT_NE(trovato, std::string::npos) << annuncio << "\n" << pezzo;
      dove = trovato + pezzo.size();
    }
  }
}

// One CSV line's fields by the header's names.
using campi_csv = std::map<std::string, std::string>;

std::vector<std::string> divisa(const std::string& riga) {
  std::vector<std::string> campi;
  std::stringstream in(riga);
  for (std::string c; std::getline(in, c, ',');) campi.push_back(c);
  if (!riga.empty() && riga.back() == ',') campi.emplace_back();
  return campi;
}

std::vector<campi_csv> letto_csv(const std::string& csv) {
  std::vector<std::vector<std::string>> righe;
  std::stringstream in(csv);
  for (std::string r; std::getline(in, r);) {
    EXPECT_TRUE(!r.empty() && r.back() == '\r');
    r.pop_back();
    righe.push_back(divisa(r));
  }
  std::vector<campi_csv> letto;
  for (std::size_t i = 1; i < righe.size(); ++i) {
    EXPECT_EQ(righe[i].size(), righe[0].size()) << i;
    campi_csv c;
    for (std::size_t k = 0; k < righe[i].size() && k < righe[0].size(); ++k)
      c[righe[0][k]] = righe[i][k];
    letto.push_back(c);
  }
  return letto;
}

std::string due_decimali(const std::string& campo) {
  char testo[64];
  std::snprintf(testo, sizeof testo, "%.2f", std::stod(campo));
  return testo;
}

TEST_F(SezioniComandi, CsvLinesReadBackAsTheReportsFigures) {
  for (const std::vector<std::string>& sismiche : {coefficienti_di_prova, sito_di_prova}) {
    SCOPED_TRACE(sismiche[0]);
    const std::vector<std::string> opzioni = con({"muro.dat", "--ntc"}, sismiche);
    const std::string csv = uscita(con({"relazione", "--csv"}, opzioni));
    const std::string solo = uscita({"relazione", "--csv", "muro.dat"});
    // The characteristic lines and the header are the same with the options.
    EXPECT_EQ(csv.substr(0, solo.size()), solo);
    const auto righe = letto_csv(csv);
    std::vector<campi_csv> aggiunte;
    for (const auto& r : righe)
      if (r.at("tipo") == "combinazione" || r.at("tipo") == "sisma") aggiunte.push_back(r);
    ASSERT_EQ(aggiunte.size(), 6u);
    const char* nomi[] = {"A1+M1", "A1+M1", "M1+", "M1-", "ribaltamento+", "ribaltamento-"};
    for (std::size_t k = 0; k < 6; ++k) EXPECT_EQ(aggiunte[k].at("nome"), nomi[k]);
    // muro.dat has a cohesive layer: the actions' way gives the larger S_d.
    EXPECT_EQ(aggiunte[0].at("via"), "effetti");
    EXPECT_EQ(aggiunte[1].at("via"), "azioni");
    EXPECT_EQ(aggiunte[0].at("maggiore"), "0");
    EXPECT_EQ(aggiunte[1].at("maggiore"), "1");
    // Every figure of a line is the report's, to the report's decimals.
    const std::string testo = uscita(con({"relazione"}, opzioni));
    std::string s_d, m_d;
    for (std::size_t k = 0; k < 2; ++k) {
      s_d += "  " + due_decimali(aggiunte[k].at("spinta[kN/m]"));
      m_d += "  " + due_decimali(aggiunte[k].at("momento[kNm/m]"));
    }
    auto riga_con = [&](const std::string& testo_, const std::string& etichetta, bool ultima) {
      const std::size_t i = ultima ? testo_.rfind("\n" + etichetta) : testo_.find("\n" + etichetta);
      return i == std::string::npos ? "" : testo_.substr(i + 1, testo_.find('\n', i + 1) - i - 1);
    };
    auto valori = [](std::string riga) {  // the figures of a table row, one blank apart
      std::string v;
      std::stringstream in(riga.substr(riga.find(']') + 1));
      for (std::string w; in >> w;) v += "  " + w;
      return v;
    };
    EXPECT_EQ(valori(riga_con(testo, "S_d [kN/m]", false)), s_d);
    EXPECT_EQ(valori(riga_con(testo, "M_d [kN·m/m]", false)), m_d);
    EXPECT_EQ(aggiunte[1].at("gamma_G1"), "1.3");
    // The table of the action: each case's kh and kv, psi2, and the site's
    // figures, to the report's decimals.
    const std::size_t caso_rib = testo.find("\nCaso ribaltamento");
    ASSERT_NE(caso_rib, std::string::npos);
    const bool dal_sito = sismiche[0] == "--ag";
    const auto colonna = [&](const std::string& etichetta) {  // the value after the label
      std::stringstream in(riga_con(testo, etichetta + " ", false).substr(etichetta.size()));
      std::string valore;
      in >> valore;
      return valore;
    };
    const auto quattro = [](const std::string& campo) {
      char t[64];
      std::snprintf(t, sizeof t, "%.4f", std::stod(campo));
      return std::string(t);
    };
    for (std::size_t g = 0; g < 2; ++g) {
      const auto& piu = aggiunte[2 + 2 * g];
      const auto& meno = aggiunte[3 + 2 * g];
      EXPECT_EQ(piu.at("kh"), meno.at("kh"));
      const std::string h = g == 0 ? "kh" : "kh,rib", v = g == 0 ? "kv" : "kv,rib";
      EXPECT_EQ(dal_sito ? quattro(piu.at("kh")) : piu.at("kh"), colonna(h)) << h;
      EXPECT_EQ(dal_sito ? quattro(piu.at("kv")) : piu.at("kv"), colonna(v)) << v;
      EXPECT_EQ(piu.at("psi2"), dal_sito ? "1" : "0.5");
      if (dal_sito) {
        EXPECT_EQ(quattro(piu.at("SS")), colonna("SS"));
        EXPECT_EQ(piu.at("ag"), colonna("ag / g"));
        EXPECT_EQ(piu.at("suolo"), "C");
        EXPECT_EQ(piu.at("stato"), "SLV");
        EXPECT_EQ(due_decimali(piu.at("beta_m")), colonna(g == 0 ? "βm" : "βm,rib"));
      } else {
        EXPECT_EQ(piu.at("SS"), "");
      }
      // S_E, Delta S and M_E of the case, s = +1 then s = -1, as its table gives them.
      const std::string parte = g == 0 ? testo.substr(0, caso_rib) : testo.substr(caso_rib);
      EXPECT_EQ(valori(riga_con(parte, "S_E [kN/m]", true)),
                "  " + due_decimali(piu.at("spinta[kN/m]")) + "  " +
                    due_decimali(meno.at("spinta[kN/m]")));
      EXPECT_EQ(valori(riga_con(parte, "ΔS [kN/m]", true)),
                "  " + due_decimali(piu.at("delta_S[kN/m]")) + "  " +
                    due_decimali(meno.at("delta_S[kN/m]")));
      EXPECT_EQ(valori(riga_con(parte, "M_E [kN·m/m]", true)),
                "  " + due_decimali(piu.at("momento[kNm/m]")) + "  " +
                    due_decimali(meno.at("momento[kNm/m]")));
    }
  }
}

// No figure prints as "-0.00". 3.7 m of gamma 10.000001 under the water
// table: sa2 is (sv - u) ka + u = 37.0000016 stored as the float 37, and u
// = 10 x 3.7 = 37.0000005 (3.7 as a float), so the effective pressure at the
// bottom, the effective thrust S' and the soil's part of the thrust are
// about -5e-7 (they printed as -0.00); the thrust is the water's, 10 x 3.7^2
// / 2 = 68.45 at 3.7 / 3 = 1.233 m, M 84.42. And at kh = 0 the seismic
// thrust is the static one: Delta S is 0 exactly in the CSV (it was
// -1.27e-06, the float rounding of sa1 and sa2) and in the report.
TEST_F(SezioniComandi, NoFigurePrintsAsMinusZero) {
  scrivi_tutto(cartella_.percorso() / "acqua.dat",
               "STRATO \r\n3.700000\r\n10.000001\r\n0.000000\r\n30.000000\r\n0.332925\r\n"
               "37.000004\r\n0.000000\r\n37.000000\r\n1\r\nEND\r\n");
  const std::string relazione = uscita({"relazione", "acqua.dat", "--ntc"});
  EXPECT_EQ(relazione.find("-0.00"), std::string::npos) << relazione;
  for (const char* riga :
       {"\n     1  fondo        3.700  37.00  37.00   0.00  0.3329  37.00   0.00\n",
        "\n     1    -             -   68.45    0.00   68.45  1.233     84.42\n",
        "\nS_terreno         0.00  non definita      0.00\n",
        "\nS_terreno [kN/m]                                 0.00                   0.00\n"})
    EXPECT_NE(relazione.find(riga), std::string::npos) << riga << relazione;
  const std::vector<std::string> kh_0 = {"--kh", "0", "--kh-ribaltamento", "0"};
  const auto sisma = letto_csv(uscita(con({"relazione", "--csv", "muro.dat"}, kh_0)));
  std::size_t righe_sisma = 0;
  for (const auto& r : sisma) {
    if (r.at("tipo") != "sisma") continue;
    ++righe_sisma;
    EXPECT_EQ(r.at("delta_S[kN/m]"), "0") << r.at("nome");
  }
  EXPECT_EQ(righe_sisma, 4u);
  const std::string testo = uscita(con({"relazione", "muro.dat"}, kh_0));
  EXPECT_EQ(testo.find("-0.00"), std::string::npos);
  for (std::size_t i = testo.find("\nΔS [kN/m] "), n = 0; n < 2; ++n) {  // M1, then ribaltamento
    ASSERT_NE(i, std::string::npos) << testo;
    std::stringstream riga(testo.substr(i + 1, testo.find('\n', i + 1) - i - 1));
    std::string etichetta, unita, piu, meno;
    riga >> etichetta >> unita >> piu >> meno;
    EXPECT_EQ(piu + " " + meno, "0.00 0.00");
    i = testo.find("\nΔS [kN/m] ", i + 1);
  }
}

TEST_F(SezioniComandi, UsageErrors) {
  const std::string uso = " (spinta --help per l'uso)\n";
  const std::string sito = " --f0 2.4 --suolo C --topografia T1";
  const std::string insieme =
      " insieme: i coefficienti sismici si danno (--kh) o si ricavano dal sito (--ag), non nei "
      "due modi";
  const struct {
    std::string argomenti;
    std::string errori;
  } casi[] = {
      {"--kh 1", "valore non minore di 1 per --kh: 1"},
      {"--kh 0.1 --kv -0.1", "valore minore di 0 per --kv: -0.1"},
      {"--kh 0.1 --kv 1", "valore non minore di 1 per --kv: 1"},
      {"--kh 0.1 --psi2 1.5", "valore maggiore di 1 per --psi2: 1.5"},
      {"--kh -0.1", "valore minore di 0 per --kh: -0.1"},
      {"--kh abc", "valore non numerico di --kh: abc"},
      {"--kh nan", "valore non numerico di --kh: nan"},
      {"--kh 1e999", "valore fuori intervallo di --kh: 1e999"},
      {"--kv 0.1", "--kv senza --kh"},
      {"--psi2 0.3", "--psi2 senza --kh né --ag"},
      {"--kh", "manca il valore di --kh"},
      // the overturning case's coefficients
      {"--kh-ribaltamento 0.2", "--kh-ribaltamento senza --kh"},
      {"--kh 0.1 --kv-ribaltamento 0.1", "--kv-ribaltamento senza --kh-ribaltamento"},
      {"--kh 0.1 --kh-ribaltamento 1", "valore non minore di 1 per --kh-ribaltamento: 1"},
      // the site, and the two routes not mixed
      {"--kh 0.1 --ag 0.18" + sito, "--kh e --ag" + insieme},
      {"--ag 0.18" + sito + " --kv 0.05", "--kv e --ag" + insieme},
      {"--ag 0.18" + sito + " --kh-ribaltamento 0.2", "--kh-ribaltamento e --ag" + insieme},
      {"--kh 0.1 --stato SLD", "--kh e --stato" + insieme},
      {"--ag 0.18 --suolo C --topografia T1",
       "manca --f0: l'azione sismica dal sito vuole --ag, --f0, --suolo e --topografia"},
      {"--st 1.1",
       "manca --ag: l'azione sismica dal sito vuole --ag, --f0, --suolo e --topografia"},
      {"--ag 0" + sito, "valore non maggiore di 0 per --ag: 0"},
      {"--ag 2.5" + sito, "valore maggiore di 2 per --ag: 2.5"},
      {"--ag 0.18 --f0 0.9 --suolo C --topografia T1", "valore minore di 1 per --f0: 0.9"},
      {"--ag 0.18 --f0 5.5 --suolo C --topografia T1", "valore maggiore di 5 per --f0: 5.5"},
      {"--ag 0.18 --f0 2.4 --suolo F --topografia T1",
       "categoria di sottosuolo sconosciuta per --suolo: F (A, B, C, D o E)"},
      {"--ag 0.18 --f0 2.4 --suolo C --topografia T5",
       "categoria topografica sconosciuta per --topografia: T5 (T1, T2, T3 o T4)"},
      {"--ag 0.18" + sito + " --stato SLC",
       "stato limite sconosciuto per --stato: SLC (SLV o SLD)"},
      {"--ag 0.18" + sito + " --st 1.1",
       "valore maggiore di 1 per --st: 1.1 (il valore in cresta di T1)"},
      {"--ag 0.18 --f0 2.4 --suolo C --topografia T2 --st 0.9", "valore minore di 1 per --st: 0.9"},
      {"--ag 0.18" + sito + " --vn 50", "--vn senza --classe-uso"},
      {"--ag 0.18" + sito + " --classe-uso II", "--classe-uso senza --vn"},
      // VN from the least of Tab. 2.4.I, 10 years, to 1000
      {"--ag 0.18" + sito + " --vn 0 --classe-uso II", "valore minore di 10 per --vn: 0"},
      {"--ag 0.18" + sito + " --vn 9.9 --classe-uso II", "valore minore di 10 per --vn: 9.9"},
      {"--ag 0.18" + sito + " --vn 3e38 --classe-uso II", "valore maggiore di 1000 per --vn: 3e38"},
      // kh and kh,rib from the site in --kh's range: A, T4 at ag 2 gives amax
      // = 1.00 * 1.4 * 2 = 2.8, kh = 0.38 * 2.8 = 1.064 (and at the SLD 0.47 *
      // 2.8 = 1.316); at ag 1.26 amax 1.764, kh 0.6703 but kh,rib = 0.57 *
      // 1.764 = 1.00548
      {"--ag 2 --f0 5 --suolo A --topografia T4",
       "kh ricavato dal sito fuori dall'intervallo di kh, [0, 1): 1.0640"},
      {"--ag 2 --f0 5 --suolo A --topografia T4 --stato SLD",
       "kh ricavato dal sito fuori dall'intervallo di kh, [0, 1): 1.3160"},
      {"--ag 1.26 --f0 5 --suolo A --topografia T4",
       "kh,rib ricavato dal sito fuori dall'intervallo di kh, [0, 1): 1.0055"},
      {"--ag 0.18" + sito + " --vn 50 --classe-uso V",
       "classe d'uso sconosciuta per --classe-uso: V (I, II, III o IV)"},
  };
  for (const auto& c : casi) {
    std::vector<std::string> opzioni;
    std::stringstream in(c.argomenti);
    for (std::string w; in >> w;) opzioni.push_back(w);
    // the report, the CSV and the workbook read the same options
    for (const std::vector<std::string>& forma :
         {std::vector<std::string>{}, {"--csv"}, {"--xlsx", "-o", "a.xlsx"}}) {
      std::vector<std::string> argomenti = con(con({"relazione"}, forma), opzioni);
      if (opzioni.size() > 1)
        argomenti.push_back("muro.dat");
      else
        argomenti.insert(argomenti.begin() + 1, "muro.dat");
      const auto e = esegui(argomenti);
      EXPECT_EQ(e.stato, 2) << c.argomenti;
      EXPECT_EQ(e.errori, "spinta: " + c.errori + uso);
      EXPECT_EQ(e.uscita, "");
    }
  }
  EXPECT_FALSE(fs::exists(cartella_.percorso() / "a.xlsx"));
  // A diagram draws one case: the design pressures or the seismic ones.
  const struct {
    std::vector<std::string> argomenti;
    std::string errori;
  } diagrammi[] = {
      {{"diagramma", "--ntc", "muro.dat", "--kh", "0.1"},
       "--ntc e --kh insieme: il diagramma è di un caso solo"},
      {{"diagramma", "muro.dat", "--ag", "0.18"},
       "manca --f0: l'azione sismica dal sito vuole --ag, --f0, --suolo e --topografia"},
      {{"diagramma", "--kv", "0.1", "muro.dat"}, "--kv senza --kh"},
  };
  for (const auto& d : diagrammi) {
    const auto e = esegui(d.argomenti);
    EXPECT_EQ(e.stato, 2);
    EXPECT_EQ(e.errori, "spinta: " + d.errori + uso);
    EXPECT_EQ(e.uscita, "");
  }
}

// The diagram of one case, the seismic options read as relazione reads
// them, the case named in its title.
TEST_F(SezioniComandi, TheDiagramOfOneCase) {
  const struct {
    std::vector<std::string> argomenti;
    std::string titolo;
  } casi[] = {
      {{"diagramma", "--ntc", "muro.dat"}, "<title>Diagramma delle pressioni di progetto A1+M1: "},
      {con({"diagramma", "muro.dat"}, sito_di_prova),
       "<title>Diagramma delle pressioni sismiche: "},
      {{"diagramma", "--kh", "0.1", "muro.dat"}, "<title>Diagramma delle pressioni sismiche: "},
  };
  for (const auto& d : casi) {
    const std::string svg = uscita(d.argomenti);
    EXPECT_NE(svg.find(d.titolo), std::string::npos) << d.argomenti[1];
    EXPECT_NE(svg.find("</svg>"), std::string::npos) << d.argomenti[1];
  }
}

TEST_F(SezioniComandi, PartialSeismicResultsWithAWarning) {
  // phi 10 (ka 0.703077, phi* 10.04 deg). At kh 0.17, kv 0.085:
  // 0.17 / 1.085 = 0.1567 below tan phi* 0.177057, 0.17 / 0.915 = 0.1858
  // above it (theta 10.53 deg): s = +1 figured, s = -1 without equilibrium.
  // The overturning case at kh 0.2, kv 0.1: atan(0.2 / 1.1) = 10.30 deg and
  // atan(0.2 / 0.9) = 12.53 deg, both above.
  salva("attrito10.dat", 0, {{3, 18, 5, 10, 0}});
  salva("nondrenato.dat", 0, {{2, 18, 0, 30, 0}, {3, 19, 40, 0, 0}});
  const std::string m1 =
      "spinta: attrito10.dat: attenzione: strato 1: φ* 10.04° minore di θ 10.53° (M1, s = −1): il "
      "terreno non è in equilibrio, la relazione dà gli altri casi\n";
  const std::string rib =
      "spinta: attrito10.dat: attenzione: strato 1: φ* 10.04° minore di θ 10.30° (ribaltamento, "
      "s = +1): il terreno non è in equilibrio, la relazione dà gli altri casi\n"
      "spinta: attrito10.dat: attenzione: strato 1: φ* 10.04° minore di θ 12.53° (ribaltamento, "
      "s = −1): il terreno non è in equilibrio, la relazione dà gli altri casi\n";
  const std::string non_drenato =
      "spinta: nondrenato.dat: attenzione: strato 2: angolo di attrito 0: la spinta sismica di "
      "uno strato non drenato non è calcolata\n";
  // At kh 0.2 alone neither direction of the only case has equilibrium.
  const std::string nessuno =
      "spinta: attrito10.dat: attenzione: strato 1: φ* 10.04° minore di θ 10.30° (M1, s = +1): il "
      "terreno non è in equilibrio, e in nessun altro caso: la relazione non dà spinta sismica\n"
      "spinta: attrito10.dat: attenzione: strato 1: φ* 10.04° minore di θ 12.53° (M1, s = −1): il "
      "terreno non è in equilibrio, e in nessun altro caso: la relazione non dà spinta sismica\n";
  const std::vector<std::string> coefficienti = {
      "--kh", "0.17", "--kv", "0.085", "--kh-ribaltamento", "0.2"};
  const struct {
    std::vector<std::string> argomenti;
    std::string errori;
    std::vector<std::string> nel_documento;
  } casi[] = {
      {con({"relazione", "attrito10.dat"}, coefficienti),
       m1 + rib,
       {"\nS_E [kN/m]                      54.13  nessun equilibrio\n",
        "s = −1: nessun equilibrio nello strato 1, φ* 10.04° minore di θ 10.53°.\n",
        "In nessuno dei due versi il terreno è in equilibrio"}},
      {{"relazione", "attrito10.dat", "--kh", "0.2"},
       nessuno,
       {"In nessuno dei due versi il terreno è in equilibrio: il caso non ha spinta\nsismica.\n"}},
      {con({"relazione", "--csv", "--ntc", "attrito10.dat"}, coefficienti),
       m1 + rib,
       {"\r\nsisma,M1+,", "\r\nsisma,M1-,", "\r\nsisma,ribaltamento-,"}},
      {{"relazione", "nondrenato.dat", "--kh", "0.1"},
       non_drenato,
       {"\nSpinta sul muro\n",
        "La spinta sismica non è calcolata: lo strato 2 ha angolo di attrito 0"}},
      {{"relazione", "--csv", "nondrenato.dat", "--ag", "0.18", "--f0", "2.4", "--suolo", "C",
        "--topografia", "T1"},
       non_drenato,
       {"\r\ntotale,"}},
  };
  for (const auto& c : casi) {
    const auto e = esegui(c.argomenti);
    EXPECT_EQ(e.stato, 0) << c.errori;
    EXPECT_EQ(e.errori, c.errori);
    for (const std::string& pezzo : c.nel_documento)
      EXPECT_NE(e.uscita.find(pezzo), std::string::npos) << pezzo << "\n" << e.uscita;
  }
  // The undrained set's CSV has no sisma line; the workbook is written, with
  // the same warning.
  EXPECT_EQ(esegui({"relazione", "--csv", "nondrenato.dat", "--kh", "0.1"}).uscita.find("sisma"),
            std::string::npos);
  for (const char* nome : {"attrito10.dat", "nondrenato.dat"}) {
    const auto e =
        esegui({"relazione", "--xlsx", nome, "--kh", "0.17", "--kv", "0.085", "-o", "a.xlsx"});
    EXPECT_EQ(e.stato, 0) << nome << e.errori;
    EXPECT_NE(e.errori.find(": attenzione: "), std::string::npos) << nome;
    EXPECT_TRUE(fs::exists(cartella_.percorso() / "a.xlsx")) << nome;
    fs::remove(cartella_.percorso() / "a.xlsx");
  }
  // The undrained layer leaves out the seismic thrust alone: --ntc takes it
  // (cu 40 / 1.3 = 30.77 on the actions).
  EXPECT_NE(uscita({"relazione", "nondrenato.dat", "--ntc"}).find("30.77"), std::string::npos);
}

}  // namespace
