#include "relazione/relazione.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <sstream>
#include <vector>

#include "model/ricalcolo.h"
#include "model/statica.h"
#include "relazione/testo.h"
#include "tests/processo.h"
#include "tests/strati_prova.h"

// Expected figures were worked out apart from this program: by hand for the
// exact cases, and in binary64 by the formulas of the report (a layer's
// height above the base is the wall height minus the depth of its top and of
// its point of application) where the last digits matter.

namespace {

const std::filesystem::path file_prova = SPINTA_FILE;

// Surcharge 4 under three layers with ka 0.25: sand, a cohesive layer whose
// crack reaches 1 below its top, and a submerged sand. Every figure of the
// first two layers is exact in binary.
std::vector<terreno> tre_strati() {
  return {memorizzato(2, 12, 0, 36.87f, 0.25f, 28, 1, 7, 0),
          memorizzato(4, 16, 11, 36.87f, 0.25f, 92, -4, 12, 0),
          memorizzato(2, 20, 0, 36.87f, 0.25f, 132, 23, 48, 1)};
}

void vicino(double valore, double atteso, const std::string& nome) {
  EXPECT_NEAR(valore, atteso, 1e-12 * std::max(1.0, std::abs(atteso))) << nome;
}

TEST(Statica, PointOfApplication) {
  const struct {
    const char* nome;
    std::vector<terreno> strati;
    std::vector<std::optional<double>> altezze;  // above the base, per layer
    double tolleranza;
  } casi[] = {
      // a triangle of pressure over the whole wall: H / 3
      {"cohesionless layer without surcharge", calcolati(0, {{3, 18, 0, 30, 0}}), {1.0}, 1e-12},
      // surcharge 10, sv 46 at the bottom: the trapezoid from 10 ka to 46 ka
      // has its centroid H (2 * 10 + 46) / (3 * (10 + 46)) above the base; ka
      // cancels up to the rounding of sa1 and sa2 to float
      {"layer under a surcharge", calcolati(10, {{2, 18, 0, 30, 0}}), {2.0 * 66 / 168}, 1e-6},
      // -2c sqrt(ka) = -5 at the top, 20 ka - 5 = 15 at the bottom: the crack
      // reaches z0 = 1 and the triangle below it acts (H - z0) / 3 up
      {"cohesive top layer with a crack",
       {memorizzato(4, 20, 5, 36.87f, 0.25f, 80, -5, 15, 0)},
       {1.0},
       0},
      // tension all the way down: no thrust, no point of application; the
      // layer below is unaffected and the wall is 4 high
      {"layer wholly in tension",
       {memorizzato(2, 1, 20, 30, 0.25f, 2, -20, -19.5f, 0),
        memorizzato(2, 18, 0, 30, 0.25f, 38, 0.5f, 9.5f, 0)},
       {std::nullopt, 2.0 * (2 * 0.5 + 9.5) / (3 * 10)},
       1e-12},
      // a friction angle of 90 above the water table: sa1 + sa2 = 0
      {"layer with no pressure", {memorizzato(3, 18, 0, 90, 0, 54, 0, 0, 0)}, {std::nullopt}, 0},
      // 8 - 1.25, 8 - (2 + 3), and 2 - 2 (23 + 96) / (3 * 71) for the
      // submerged layer at the bottom
      {"multi-layer set with a submerged layer",
       tre_strati(),
       {6.75, 3.0, 2 - 2.0 * 119 / 213},
       1e-12},
  };
  for (const auto& c : casi) {
    const statica_muro m = calcola_statica(c.strati);
    ASSERT_EQ(m.strati.size(), c.altezze.size()) << c.nome;
    for (std::size_t i = 0; i < c.altezze.size(); ++i) {
      ASSERT_EQ(m.strati[i].altezza.has_value(), c.altezze[i].has_value()) << c.nome << " " << i;
      if (c.altezze[i])
        EXPECT_NEAR(*m.strati[i].altezza, *c.altezze[i], c.tolleranza) << c.nome << " " << i;
      else
        EXPECT_EQ(m.strati[i].momento, 0) << c.nome << " " << i;
    }
  }
}

TEST(Statica, ThrustDepthsAndCrackOfEachLayer) {
  const statica_muro m = calcola_statica(tre_strati());
  ASSERT_EQ(m.strati.size(), 3u);
  const struct {
    double tetto, fondo, spinta;
    bool fessura;
    double z0;
  } attesi[] = {{0, 2, 8, false, 0}, {2, 6, 18, true, 1}, {6, 8, 71, false, 0}};
  for (std::size_t i = 0; i < 3; ++i) {
    const std::string nome = "layer " + std::to_string(i + 1);
    vicino(m.strati[i].tetto, attesi[i].tetto, nome);
    vicino(m.strati[i].fondo, attesi[i].fondo, nome);
    vicino(m.strati[i].parte.spinta, attesi[i].spinta, nome);
    EXPECT_EQ(m.strati[i].parte.fessura, attesi[i].fessura) << nome;
    vicino(m.strati[i].parte.z0, attesi[i].z0, nome);
  }
  vicino(m.altezza_muro, 8, "wall height");
}

TEST(Statica, ResultantOfThreeLayers) {
  const statica_muro m = calcola_statica(tre_strati());
  // 8 * 6.75 + 18 * 3 + 71 * (2 - 238 / 213) = 512 / 3 over 8 + 18 + 71
  vicino(m.spinta_totale, 97, "total");
  vicino(m.momento, 512.0 / 3, "moment");
  ASSERT_TRUE(m.altezza_risultante.has_value());
  vicino(*m.altezza_risultante, 512.0 / 291, "resultant height");
}

TEST(Statica, ResultantUndefinedUnlessTheTotalIsPositiveAndFinite) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    const char* nome;
    std::vector<terreno> strati;
    double momento;  // NaN where it must be NaN
  } casi[] = {
      {"no layers", {}, 0},
      {"all in tension", {memorizzato(2, 1, 20, 30, 0.25f, 2, -20, -19.5f, 0)}, 0},
      // (1 - 5) * 2 / 2 = -4 acting 2 (1 - 10) / (3 (1 - 5)) = 1.5 below the
      // top, 0.5 above the base
      {"negative total", {memorizzato(2, 18, 0, 30, 0.25f, 36, 1, -5, 0)}, -2},
      {"NaN pressure", {memorizzato(1, 18, 0, 30, 0.25f, 18, nan, 1, 0)}, nan},
      {"infinite pressure", {memorizzato(1, 18, 0, 30, 0.25f, 18, 1, inf, 0)}, nan},
  };
  for (const auto& c : casi) {
    const statica_muro m = calcola_statica(c.strati);
    EXPECT_FALSE(m.altezza_risultante.has_value()) << c.nome;
    if (std::isnan(c.momento))
      EXPECT_TRUE(std::isnan(m.momento)) << c.nome;
    else
      vicino(m.momento, c.momento, c.nome);
  }
}

// The surcharge ricalcola derives, rounded to float once; the report shows
// it through sovraccarico_ricavato.
TEST(Statica, SurchargeImpliedByTheTopLayer) {
  EXPECT_EQ(sovraccarico_implicito(tre_strati()[0]), 4.0f);  // 28 - 12 * 2
  // 21 typed over 5.99 of unit weight 20.1 stores sv = 141.399002f; in double
  // 141.3990020751953 - 20.1f * 5.99f = 21.00000439071664, which rounds to the
  // float 21.000003814697266, not to 21.
  const terreno primo = memorizzato(5.99f, 20.1f, 0, 30, 0.333f, 141.399002f, 0, 0, 0);
  EXPECT_EQ(sovraccarico_implicito(primo), 21.000003814697266f);
}

// The layers of muro.dat as a load reads them: tre_strati's inputs with the
// results that keyboard entry computes for them (ka 0.249705 for 36.87).
std::vector<terreno> muro() {
  return {memorizzato(2, 12, 0, 36.87f, 0.249705f, 28, 0.998821f, 6.991746f, 0),
          memorizzato(4, 16, 11, 36.87f, 0.249705f, 92, -4.001767f, 11.979367f, 0),
          memorizzato(2, 20, 0, 36.87f, 0.249705f, 132, 22.972881f, 47.966984f, 1)};
}

// The expected texts are kept beside the layer file muro.dat, so that the
// command's test compares with them too; tests/file/muro.py works them out
// apart from the program.
TEST(Relazione, WholeReport) {
  EXPECT_EQ(testo_relazione(muro(), "muro.dat"), leggi_tutto(file_prova / "muro.relazione.txt"));
}

TEST(Relazione, WholeCsv) {
  // 36.87 as a float is 36.869998931884766; every figure in binary64 from
  // the stored floats
  EXPECT_EQ(tabella_csv(muro()), leggi_tutto(file_prova / "muro.csv"));
}

// 6.23 m of unit weight 16.8 saved under 0: sv 104.663994 less 16.8 x 6.23
// is -1.7e-6, which float rounding left of the 0 typed; the report shows 0,
// not -0.00.
TEST(Relazione, SurchargeRoundedNearZeroIsShownAsZero) {
  const std::vector<terreno> strati = {
      memorizzato(6.23f, 16.8f, 0, 30, 0.332925f, 104.663994f, 0, 34.845207f, 0)};
  const std::string r = testo_relazione(strati, "leggero.dat");
  EXPECT_NE(r.find("\nSovraccarico:      0.00 (derivato"), std::string::npos) << r;
}

TEST(Relazione, NoLayers) {
  const std::string r = testo_relazione({}, "vuoto.dat");
  EXPECT_NE(r.find("\nNumero di strati:  0\nAltezza del muro:  0.000\n"
                   "Sovraccarico:      non determinabile senza strati\n"),
            std::string::npos)
      << r;
  EXPECT_NE(r.find("\nSpinta totale:                          0.00\n"
                   "Altezza della risultante sulla base:    non definita: la spinta totale non è "
                   "positiva e finita\n"
                   "Momento ribaltante rispetto alla base:  0.00\n"),
            std::string::npos)
      << r;
  EXPECT_EQ(tabella_csv({}),
            "strato,tetto,fondo,gamma,c,phi,sotto_falda,ka,sa1,sa2,z0,spinta,y,momento\r\n"
            "totale,,,,,,,,,,,0,,0\r\n");
}

TEST(Relazione, NonFiniteValuesSpelledAsInTheThrustReport) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const std::vector<terreno> strati{memorizzato(1, 18, 0, 30, 0.5f, 18, nan, 1, 0),
                                    memorizzato(1, -inf, 0, 30, 0.5f, -inf, 2, 4, 0)};
  // layer 2: (2 + 4) / 2 acting 1 - (1 + (2 + 8) / 18) above the base
  EXPECT_EQ(tabella_csv(strati),
            "strato,tetto,fondo,gamma,c,phi,sotto_falda,ka,sa1,sa2,z0,spinta,y,momento\r\n"
            "1,0,1,18,0,30,0,0.5,NaN,1,,NaN,NaN,NaN\r\n"
            "2,1,2,-Infinity,0,30,0,0.5,2,4,,3,0.4444444444444444,1.3333333333333333\r\n"
            "totale,,,,,,,,,,,NaN,,NaN\r\n");
  const std::string r = testo_relazione(strati, "x.dat");
  EXPECT_NE(r.find("     1  0.000  1.000      18.00"), std::string::npos) << r;
  EXPECT_NE(r.find("     2  1.000  2.000  -Infinity"), std::string::npos) << r;
  EXPECT_NE(r.find("\nSpinta totale:                          NaN\n"
                   "Altezza della risultante sulla base:    non definita"),
            std::string::npos)
      << r;
  EXPECT_NE(r.find("\nMomento ribaltante rispetto alla base:  NaN\n"), std::string::npos) << r;
}

// The lines of the report's table, header included.
std::vector<std::string> righe_tabella(const std::string& relazione) {
  std::istringstream in(relazione);
  std::vector<std::string> righe;
  bool dentro = false;
  for (std::string riga; std::getline(in, riga);) {
    if (riga.rfind("strato ", 0) == 0) dentro = true;
    if (dentro && riga.empty()) break;
    if (dentro) righe.push_back(riga);
  }
  return righe;
}

TEST(Relazione, ColumnsAlignedByCharactersNotBytes) {
  std::vector<strato_prova> molti;
  for (int i = 0; i < massimo_strati; ++i)
    molti.push_back(
        {0.05f + 0.01f * static_cast<float>(i % 7), 18, i % 4 == 0 ? 15.0f : 0.0f, 30, i >= 300});
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    const char* nome;
    std::vector<terreno> strati;
  } casi[] = {
      {"three layers", tre_strati()},
      {"499 layers", calcolati(5, molti)},
      {"wide values",
       {memorizzato(3e30f, -1e20f, 1e-30f, 1000, 1, 3e30f, -inf, 12345678, 7),
        memorizzato(1, 0, 0, 0, 0, 0, 0, 0, 0)}},
  };
  for (const auto& c : casi) {
    const auto righe = righe_tabella(testo_relazione(c.strati, "f.dat"));
    ASSERT_EQ(righe.size(), c.strati.size() + 1) << c.nome;
    for (const std::string& riga : righe)
      EXPECT_EQ(caratteri(riga), caratteri(righe[0])) << c.nome << ": " << riga;
  }
}

}  // namespace
