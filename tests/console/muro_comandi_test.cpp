// The documents of a job with a cantilever wall through the built program:
// the wall's checks in the report, a failed check as a result with its
// warning, and layers that stop above the wall's virtual back refused.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/processo.h"

namespace fs = std::filesystem;

namespace {

// The wall: stem 5.0 high, 0.30 at its top and 0.60 at the footing, toe
// 0.80, heel 2.40, footing 0.60 (B = 3.8, H = 5.6), on a sand of gamma 19,
// c 0, phi 30 (delta phi); it retains 1.2 m gamma 18 phi 28, 2.3 m gamma 19
// c 10 phi 24 and the gravel, 3.0 m gamma 20.5 phi 35, under q, variable;
// 3.14 for pi.
std::string muro_toml(const std::string& q, const std::string& falda = "",
                      const std::string& ghiaia = "spessore = 3.0") {
  return "[sovraccarico]\nvalore = " + q + "\ntipo = \"variabile\"\n" + falda +
         "[[strato]]\nspessore = 1.2\ngamma = 18\nc = 0\nphi = 28\n"
         "[[strato]]\nspessore = 2.3\ngamma = 19\nc = 10\nphi = 24\n"
         "[[strato]]\nnome = \"ghiaia\"\n" +
         ghiaia +
         "\ngamma = 20.5\ngamma_saturo = 20.5\nc = 0\nphi = 35\n"
         "[muro]\naltezza = 5.0\nspessore_testa = 0.30\nspessore_base = 0.60\npunta = 0.80\n"
         "tallone = 2.40\nspessore_fondazione = 0.60\n"
         "[fondazione]\ngamma = 19\nc = 0\nphi = 30\n"
         "[calcolo]\npi = \"3.14\"\n";
}

class Muro : public ::testing::Test {
 protected:
  fs::path file(const std::string& nome) const { return cartella_.percorso() / nome; }
  esito_processo esegui(const std::vector<std::string>& argomenti) const {
    return esegui_comando_spinta(argomenti, cartella_.percorso());
  }
  cartella_temporanea cartella_;
  variabile_di_prova epoca_{"SOURCE_DATE_EPOCH", "1766534400"};
};

std::vector<std::string> righe(const std::string& testo) {
  std::vector<std::string> r;
  std::istringstream in(testo);
  for (std::string riga; std::getline(in, riga);) r.push_back(riga);
  return r;
}

// The words of a line, its runs of blanks taken as one.
std::vector<std::string> parole(const std::string& riga) {
  std::vector<std::string> p;
  std::istringstream in(riga);
  for (std::string w; in >> w;) p.push_back(w);
  return p;
}

// The line of the checks' table for the check verifica by the way via
// ("sugli effetti", "sulle azioni"), as its words after the way's.
std::vector<std::string> riga_verifica(const std::string& relazione, const std::string& verifica,
                                       const std::string& via) {
  const std::string inizio = verifica + " " + via + " ";
  for (const std::string& r : righe(relazione)) {
    const std::vector<std::string> p = parole(r);
    std::string testa;
    for (std::size_t i = 0; i < p.size() && i < 3; ++i) testa += p[i] + " ";
    if (testa == inizio) return {p.begin() + 3, p.end()};
  }
  return {};
}

// The dry wall by hand. The weights: the stem 25 * 0.30 * 5.0 = 37.50 at
// 0.80 + 0.60 - 0.15 = 1.25 and 25 * 0.30 * 5.0 / 2 = 18.75 at 0.80 + 0.20 =
// 1.00; the footing 25 * 3.8 * 0.6 = 57.00 at 1.90; the soil over the heel
// 2.4 * (18 * 1.2 + 19 * 2.3 + 20.5 * 1.5) = 230.52 at 2.60. Sum W = 343.77,
// sum W x = 46.875 + 18.75 + 108.30 + 599.352 = 773.277; the surcharge over
// the heel, variable, counts 0. Sliding: R_d = 343.77 tan(30 * 3.14 / 180) /
// 1.1 = 343.77 * 0.576996 / 1.1 = 180.32 against the design thrust of each
// way, 115.50 on the effects and 124.65 on the actions (the cohesive layer
// pushes more when its weight is factored than when its thrust is):
// 1.561 and 1.447. Overturning: R_d = 773.277 / 1.15 = 672.41 against the
// thrust's design moments 219.95 and 249.85: 3.057 and 2.691. The way on the
// actions governs both.
TEST_F(Muro, TheDryWallsChecks) {
  scrivi_tutto(file("muro.toml"), muro_toml("10"));
  const auto r = esegui({"relazione", "muro.toml"});
  ASSERT_EQ(r.stato, 0) << r.errori;
  EXPECT_EQ(r.errori, "");
  EXPECT_NE(r.uscita.find("\nVerifiche del muro (NTC 2018)\n-----------------------------\n"),
            std::string::npos);
  const struct {
    std::string verifica, via;
    std::vector<std::string> attese;  // E_d, R_d, unit, ratio, verdict, governs
  } casi[] = {
      {"scorrimento", "sugli effetti", {"115.50", "180.32", "kN/m", "1.561", "soddisfatta"}},
      {"scorrimento", "sulle azioni", {"124.65", "180.32", "kN/m", "1.447", "soddisfatta", "sì"}},
      {"ribaltamento", "sugli effetti", {"219.95", "672.41", "kN·m/m", "3.057", "soddisfatta"}},
      {"ribaltamento",
       "sulle azioni",
       {"249.85", "672.41", "kN·m/m", "2.691", "soddisfatta", "sì"}},
  };
  for (const auto& c : casi)
    EXPECT_EQ(riga_verifica(r.uscita, c.verifica, c.via), c.attese) << c.verifica << " " << c.via;
  for (const char* atteso :
       {"ΣW = 343.77 kN/m, ΣW·x = 773.28 kN·m/m", "Altezza del dorso virtuale H:     5.600 m"})
    EXPECT_NE(r.uscita.find(atteso), std::string::npos) << atteso;
  // the same figures in the CSV, each at full precision
  const auto csv = esegui({"relazione", "--csv", "muro.toml"});
  ASSERT_EQ(csv.stato, 0) << csv.errori;
  int verifiche = 0;
  for (const std::string& riga : righe(csv.uscita))
    if (riga.starts_with("verifica,A1+M1+R3,")) ++verifiche;
  EXPECT_EQ(verifiche, 2 * 2 + 4);  // two checks by two ways, four bearing cases
}

// The dry wall's cross-section: its weights as worked out above, the
// surcharge over the heel 10 * 2.4 = 24.00, B and H, and the gravel cut at H,
// 5.6 - 3.5 = 2.100 m thick.
TEST_F(Muro, TheDryWallsCrossSection) {
  scrivi_tutto(file("muro.toml"), muro_toml("10"));
  const auto r = esegui({"diagramma", "muro.toml", "--sezione", "-o", "sezione.svg"});
  ASSERT_EQ(r.stato, 0) << r.errori;
  EXPECT_EQ(r.errori, "");
  const std::string svg = leggi_tutto(file("sezione.svg"));
  EXPECT_TRUE(svg.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ")) << svg;
  EXPECT_TRUE(svg.ends_with("</svg>\n"));
  for (const char* atteso : {">W1 = 37.50<", ">W2 = 18.75<", ">W3 = 57.00<", ">W4 = 230.52<",
                             ">Q = 24.00<", ">3.800<", ">5.600<", ">2.100<"})
    EXPECT_NE(svg.find(atteso), std::string::npos) << atteso;
}

// The same wall with the water table 3.5 m down behind, at the gravel's top
// (gamma_saturo 20.5), and q 20. At the base u_B = 10 * (5.6 - 3.5) = 21 kPa,
// none in front: U = 21 * 3.8 / 2 = 39.90 at 3.8 * 2 / 3 = 2.533 from the
// toe, moment 101.08; with 1.3, 51.87 and 131.40. Sliding: N_d = 343.77 -
// 51.87 = 291.90, R_d = 291.90 * 0.576996 / 1.1 = 153.11, less than either
// way's thrust: "NON soddisfatta", a result, with exit status 0 and one
// warning for the sliding check; the bearing check, which the water at the
// base makes ask for the foundation's gamma_saturo, is not made, and has its
// own warning.
TEST_F(Muro, AFailedCheckIsAResultWithAWarning) {
  scrivi_tutto(file("falda.toml"), muro_toml("20", "[falda]\nprofondita = 3.5\n"));
  const auto r = esegui({"relazione", "falda.toml"});
  ASSERT_EQ(r.stato, 0) << r.errori;
  EXPECT_NE(r.uscita.find("sottospinta U (verso l'alto)   39.90    2.533    101.08  1.30     "
                          "51.87     131.40\n"),
            std::string::npos)
      << r.uscita;
  std::string rapporto_che_governa;
  for (const char* via : {"sugli effetti", "sulle azioni"}) {
    const std::vector<std::string> p = riga_verifica(r.uscita, "scorrimento", via);
    ASSERT_GE(p.size(), 6u) << via;
    EXPECT_EQ(p[1], "153.11") << via;
    // the ratio as the printed figures give it
    const double e_d = std::strtod(p[0].c_str(), nullptr);
    EXPECT_GT(e_d, 153.11) << via;
    // S_d by hand (tests/model/verifiche_muro_test.cpp): 165.955093 on the
    // effects, 175.099513 on the actions
    EXPECT_EQ(p[0], std::string(via) == "sugli effetti" ? "165.96" : "175.10") << via;
    EXPECT_NEAR(std::strtod(p[3].c_str(), nullptr), 153.11 / e_d, 1e-3) << via;
    EXPECT_EQ(p[4] + " " + p[5], "NON soddisfatta") << via;
    if (p.size() == 7 && p[6] == "sì") rapporto_che_governa = p[3];
  }
  EXPECT_EQ(rapporto_che_governa, "0.874");  // 153.113863 / 175.099513
  const std::vector<std::string> avvisi = righe(r.errori);
  const std::string prima = "spinta: falda.toml: attenzione: muro: ";
  ASSERT_EQ(avvisi.size(), 2u) << r.errori;
  EXPECT_EQ(avvisi[0], prima + "verifica a scorrimento NON soddisfatta, R_d/E_d = " +
                           rapporto_che_governa + " (via sulle azioni)");
  EXPECT_EQ(avvisi[1],
            prima + "verifica del carico limite non eseguita, manca gamma_saturo di [fondazione]");
  // the workbook too: a result, its warnings before the writer runs
  const auto xlsx = esegui({"relazione", "--xlsx", "falda.toml", "-o", "falda.xlsx"});
  EXPECT_EQ(xlsx.stato, 0) << xlsx.errori;
  EXPECT_EQ(xlsx.errori, r.errori);
  EXPECT_TRUE(fs::exists(file("falda.xlsx")));
}

// The layers stop 5.0 m down (the gravel 1.5 m thick), above H = 5.0 +
// 0.6 = 5.6 m: no document of the job, each refused naming both depths.
TEST_F(Muro, LayersShortOfTheVirtualBackAreRefused) {
  scrivi_tutto(file("corto.toml"), muro_toml("10", "", "spessore = 1.5"));
  for (const std::vector<std::string>& comando :
       {std::vector<std::string>{"relazione", "corto.toml"},
        {"relazione", "--csv", "corto.toml"},
        {"relazione", "--xlsx", "corto.toml", "-o", "corto.xlsx"},
        {"diagramma", "corto.toml"}}) {
    const auto r = esegui(comando);
    EXPECT_EQ(r.stato, 1) << comando[1];
    EXPECT_EQ(r.uscita, "");
    EXPECT_TRUE(r.errori.starts_with("spinta: corto.toml:")) << r.errori;
    EXPECT_NE(r.errori.find(": gli strati arrivano a 5 m di profondità, meno dell'altezza del "
                            "dorso virtuale del muro H = 5.6 m"),
              std::string::npos)
        << r.errori;
    EXPECT_EQ(righe(r.errori).size(), 1u) << r.errori;
  }
  EXPECT_FALSE(fs::exists(file("corto.xlsx")));
}

}  // namespace

// kh given counts as the SLV, whose overturning check a wall needs its own
// coefficient for: from the file ([sisma] without kh_ribaltamento) or from
// the command line (--kh without --kh-ribaltamento) it is missing.
TEST_F(Muro, GivenKhWantsTheOverturningCoefficient) {
  scrivi_tutto(file("muro.toml"), muro_toml("10"));
  const auto dalla_riga = esegui({"relazione", "muro.toml", "--kh", "0.1"});
  EXPECT_EQ(dalla_riga.stato, 2);
  EXPECT_TRUE(dalla_riga.errori.starts_with("spinta: --kh senza --kh-ribaltamento"))
      << dalla_riga.errori;
  EXPECT_EQ(esegui({"relazione", "muro.toml", "--kh", "0.1", "--kh-ribaltamento", "0.15"}).stato,
            0);
  scrivi_tutto(file("kh.toml"), muro_toml("10") + "[sisma]\nkh = 0.1\n");
  const auto dal_file = esegui({"relazione", "kh.toml"});
  EXPECT_EQ(dal_file.stato, 1);
  EXPECT_NE(dal_file.errori.find(": sisma: kh_ribaltamento mancante"), std::string::npos)
      << dal_file.errori;
  EXPECT_EQ(dal_file.uscita, "");
}

namespace {

std::vector<std::string> campi(const std::string& riga) {
  std::vector<std::string> c;
  std::istringstream in(riga);
  for (std::string x; std::getline(in, x, ',');) c.push_back(x);
  if (!riga.empty() && riga.back() == ',') c.emplace_back();
  return c;
}

// The significant digits of a number's text: those of its mantissa, without
// the leading zeros.
std::size_t cifre_significative(const std::string& testo) {
  std::string cifre;
  for (const char c : testo.substr(0, testo.find_first_of("eE")))
    if (c >= '0' && c <= '9') cifre += c;
  const std::size_t prima = cifre.find_first_not_of('0');
  return prima == std::string::npos ? 0 : cifre.size() - prima;
}

}  // namespace

// kh = 0.0992 in a job file is the decimal, not a float's widening: every CSV
// line that shows a coefficient (the seismic thrust's, the wall's seismic
// checks' and its stem's) has 0.0992 or the overturning case's 0.1488, and
// kv their half; and no figure has the digits of a double's noise, at most
// the nine of a float's shortest text.
TEST_F(Muro, TheFilesKhIsTheDecimalInEveryLine) {
  scrivi_tutto(file("kh.toml"),
               muro_toml("10") + "[sisma]\nkh = 0.0992\nkh_ribaltamento = 0.1488\n");
  const auto csv = esegui({"relazione", "--csv", "kh.toml"});
  ASSERT_EQ(csv.stato, 0) << csv.errori;
  std::vector<std::vector<std::string>> linee;
  for (std::string r : righe(csv.uscita)) {
    if (!r.empty() && r.back() == '\r') r.pop_back();
    linee.push_back(campi(r));
  }
  ASSERT_GT(linee.size(), 1u);
  const std::vector<std::string>& teste = linee[0];
  const auto colonna = [&](const std::string& testa) {
    for (std::size_t k = 0; k < teste.size(); ++k)
      if (teste[k] == testa) return k;
    ADD_FAILURE() << "no column " << testa;
    return std::size_t{0};
  };
  const std::size_t kh = colonna("kh"), kv = colonna("kv"), verifica = colonna("verifica");
  int con_kh = 0;
  for (std::size_t i = 1; i < linee.size(); ++i) {
    const std::vector<std::string>& l = linee[i];
    ASSERT_EQ(l.size(), teste.size()) << i;
    for (const std::string& x : l) {
      if (x.empty() || std::isdigit(static_cast<unsigned char>(x.back())) == 0) continue;
      EXPECT_LE(cifre_significative(x), 9u) << l[0] << " " << l[1] << ": " << x;
    }
    if (l[kh].empty()) continue;
    ++con_kh;
    const bool rib = l[1].starts_with("ribaltamento") || l[verifica] == "ribaltamento";
    EXPECT_EQ(l[kh], rib ? "0.1488" : "0.0992") << l[0] << " " << l[1] << " " << l[verifica];
    EXPECT_EQ(l[kv], rib ? "0.0744" : "0.0496") << l[0] << " " << l[1] << " " << l[verifica];
  }
  // four seismic thrust cases, six seismic checks, two directions of the stem's sections
  EXPECT_GT(con_kh, 10);
}
