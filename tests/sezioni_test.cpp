#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "relazione/spinta_sismica.h"
#include "relazione/valori_progetto.h"
#include "tests/strati_prova.h"

// The sections after the characteristic results. The expected texts in
// tests/file/*.sezioni.txt are laid out by tests/sezioni_attese.py from
// figures it works out itself from the layer files' inputs (the test
// sezioni_attese checks that the script still gives them).

namespace {

std::string letto(const std::string& nome) {
  std::ifstream in(std::string(SPINTA_FILE) + "/" + nome, std::ios::binary);
  std::ostringstream testo;
  testo << in.rdbuf();
  return testo.str();
}

std::string sezioni(const std::vector<terreno>& strati, float q, const dati_sismici& d) {
  const auto sisma = calcola_combinazione_sismica(strati, q, d.kh, d.kv, d.psi2);
  if (!std::holds_alternative<sisma_di_combinazione>(sisma)) return "refused";
  return sezione_valori_di_progetto(strati, calcola_valori_di_progetto(strati, q)) +
         sezione_spinta_sismica(d, q, std::get<sisma_di_combinazione>(sisma));
}

TEST(Sezioni, WholeTextOnTheReadmeExample) {
  // doc/esempio.dat: sand over a cracked cohesive layer over submerged sand,
  // q 0, at kh 0.1 with the default kv 0.05 and psi2 1.
  const auto strati = calcolati(0, {{1, 18, 0, 30, 0}, {2, 19, 10, 20, 0}, {2, 20, 0, 35, 1}});
  EXPECT_EQ(sezioni(strati, 0, {0.1f, 0.05f, false, 1}), letto("esempio_tre_strati.sezioni.txt"));
}

TEST(Sezioni, WholeTextUnderASurchargeReducedByPsi2) {
  // tests/file/muro.dat: q 4, a crack in layer 2, layer 3 submerged; kh 0.1,
  // kv 0.05 given, psi2 0.5.
  const float phi = 36.869999f;
  const auto strati = calcolati(4, {{2, 12, 0, phi, 0}, {4, 16, 11, phi, 0}, {2, 20, 0, phi, 1}});
  EXPECT_EQ(sezioni(strati, 4, {0.1f, 0.05f, true, 0.5f}), letto("muro.sezioni.txt"));
}

TEST(Sezioni, NoIncrementAtKh0) {
  // K_AE = ka at kh 0, so Delta S is 0 to the rounding of phi*: 0.00, not -0.00.
  const auto strati = calcolati(0, {{1, 18, 0, 30, 0}, {2, 19, 10, 20, 0}, {2, 20, 0, 35, 1}});
  const auto sisma =
      std::get<sisma_di_combinazione>(calcola_combinazione_sismica(strati, 0, 0, 0, 1));
  const std::string testo = sezione_spinta_sismica({0, 0, false, 1}, 0, sisma);
  EXPECT_EQ(testo.find("-0.00"), std::string::npos);
  EXPECT_NE(testo.find("\nΔS [kN/m]                        0.00    0.00\n"), std::string::npos)
      << testo;
}

TEST(Sezioni, UndrainedLayerDividedBy1Point4) {
  // phi 0, c 40: c'd = 40 / 1.4 = 28.571429 in M2, its phi and ka unchanged
  // (ka = tan^2 0.785 = 0.998408 with pi = 3.14).
  const auto strati = calcolati(0, {{3, 18, 40, 0, 0}});
  const std::string testo =
      sezione_valori_di_progetto(strati, calcola_valori_di_progetto(strati, 0));
  EXPECT_NE(testo.find("1          0.00     0.00      40.00      28.57  0.9984    0.9984\n"),
            std::string::npos)
      << testo;
}

TEST(Sezioni, HeightUndefinedWhenTheDesignThrustIsZero) {
  // c 50 over 1 m of gamma 18, phi 20 (ka 0.489645): sa2 = 18 ka - 100 sqrt ka
  // = -61.16 < 0, the whole layer in tension in every combination, S_d 0.
  const auto strati = calcolati(0, {{1, 18, 50, 20, 0}});
  const std::string testo =
      sezione_valori_di_progetto(strati, calcola_valori_di_progetto(strati, 0));
  EXPECT_NE(testo.find("S_d [kN/m]                             0.00          0.00          0.00\n"
                       "altezza di S_d sulla base [m]  non definita  non definita  non definita\n"),
            std::string::npos)
      << testo;
}

TEST(Sezioni, CsvLinesCarryTheSectionsFigures) {
  // The README example: S_d of A1+M1 88.934586 = 1.3 * 48.411220 + 1.3 * 20
  // (tests/sezioni_attese.py); S_E of M2 with s = -1 106.356141.
  const auto strati = calcolati(0, {{1, 18, 0, 30, 0}, {2, 19, 10, 20, 0}, {2, 20, 0, 35, 1}});
  const auto progetto = righe_csv_valori_di_progetto(calcola_valori_di_progetto(strati, 0));
  ASSERT_EQ(progetto.size(), 3u);
  EXPECT_EQ(progetto[0].tipo, "combinazione");
  EXPECT_EQ(progetto[1].nome, "EQU+M2");
  auto campo = [](const riga_csv_sezione& r, std::string_view colonna) {
    for (const auto& [nome, testo] : r.campi)
      if (nome == colonna) return std::stod(testo);
    ADD_FAILURE() << "no " << colonna << " in " << r.nome;
    return 0.0;
  };
  EXPECT_NEAR(campo(progetto[0], colonna_spinta), 88.934586, 1e-6);
  EXPECT_EQ(campo(progetto[1], "gamma_cu"), 1.4);
  const dati_sismici d{0.1f, 0.05f, false, 1};
  const auto sisma =
      std::get<sisma_di_combinazione>(calcola_combinazione_sismica(strati, 0, d.kh, d.kv, d.psi2));
  const auto righe = righe_csv_spinta_sismica(d, sisma);
  ASSERT_EQ(righe.size(), 4u);
  EXPECT_EQ(righe[3].tipo, "sisma");
  EXPECT_EQ(righe[3].nome, "M2-");
  EXPECT_NEAR(campo(righe[3], colonna_spinta), 106.356141, 1e-6);
  EXPECT_EQ(campo(righe[3], "kh"), 0.1);  // the float's shortest text
}

}  // namespace
