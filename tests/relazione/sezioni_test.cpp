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

std::string sezioni(const stratigrafia& strati, const dati_sismici& d) {
  return sezione_valori_di_progetto(strati, calcola_valori_di_progetto(strati)) +
         sezione_spinta_sismica(strati, d, calcola_sisma_dei_dati(strati, d));
}

// The site of the worked example: ag 0.18, F0 2.4, C, T1, at the SLV.
dati_sismici sito_di_prova() {
  sito s;
  s.ag = 0.18;
  s.f0 = 2.4;
  s.suolo = categoria_sottosuolo::c;
  return {s, 1, false};
}

// kh 0.1, kv 0.05 given, kh 0.15 for the overturning case with its
// default kv, psi2 0.5.
dati_sismici coefficienti_di_prova() {
  return {coefficienti_del_progettista{{0.1, 0.05, true}, coefficienti_dati{0.15, 0.075, false}},
          0.5, true};
}

TEST(Sezioni, WholeTextOnTheReadmeExample) {
  // doc/esempio.dat: sand over a cracked cohesive layer over submerged sand,
  // q 0, with the action of the worked example's site.
  const auto strati = immessa(0, {{1, 18, 0, 30, 0}, {2, 19, 10, 20, 0}, {2, 20, 0, 35, 1}});
  EXPECT_EQ(sezioni(strati, sito_di_prova()), letto("esempio_tre_strati.sezioni.txt"));
}

TEST(Sezioni, WholeTextUnderASurchargeReducedByPsi2) {
  // tests/file/muro.dat: q 4, a crack in layer 2, layer 3 submerged; the
  // coefficients given, the overturning case's too, psi2 0.5.
  const float phi = 36.869999f;
  const auto strati = immessa(4, {{2, 12, 0, phi, 0}, {4, 16, 11, phi, 0}, {2, 20, 0, phi, 1}});
  EXPECT_EQ(sezioni(strati, coefficienti_di_prova()), letto("muro.sezioni.txt"));
}

// The figures of the first row from da that starts with etichetta: the
// words after its last "]" (after etichetta itself when it has none).
std::vector<double> cifre(const std::string& testo, std::size_t da, const std::string& etichetta) {
  const std::size_t inizio = testo.find("\n" + etichetta, da) + 1;
  const std::string riga = testo.substr(inizio, testo.find('\n', inizio) - inizio);
  const std::size_t chiusa = riga.rfind(']');
  std::stringstream in(riga.substr(chiusa == std::string::npos ? etichetta.size() : chiusa + 1));
  std::vector<double> v;
  for (std::string w; in >> w;) v.push_back(std::stod(w));
  return v;
}

TEST(Sezioni, MdAndSERedoneFromThePrintedFigures) {
  // tests/file/muro.dat at kh 0.1, kv 0.05, psi2 0.5: a surcharge's part, a
  // crack in layer 2 and water in layer 3. Only printed figures are used, so
  // each check holds to their rounding of 0.005.
  const float phi = 36.869999f;
  const std::vector<float> potenze = {2, 4, 2};
  const auto strati = immessa(4, {{2, 12, 0, phi, 0}, {4, 16, 11, phi, 0}, {2, 20, 0, phi, 1}});
  const std::string testo = sezioni(strati, coefficienti_di_prova());
  // M_d per way: on the effects γG1 · (M_terreno + M_acqua) + γQ · M_sovraccarico,
  // on the actions γG1 · (M_terreno + M_sovraccarico + M_acqua).
  const auto terreno = cifre(testo, 0, "M_terreno ["),
             sovraccarico = cifre(testo, 0, "M_sovraccarico ["),
             acqua = cifre(testo, 0, "M_acqua ["), m_d = cifre(testo, 0, "M_d [");
  ASSERT_EQ(m_d.size(), 2u);
  const double g1 = 1.3, q = 1.5;
  EXPECT_NEAR(m_d[0], g1 * (terreno[0] + acqua[0]) + q * sovraccarico[0], 0.005 * (1 + 2 * g1 + q));
  EXPECT_NEAR(m_d[1], g1 * (terreno[1] + sovraccarico[1] + acqua[1]), 0.005 * (1 + 3 * g1));
  // Per case and direction: each layer's S_E from its σ_AE at top and bottom
  // (below the crack only, where the top is in tension), and S_E their sum.
  for (const char* gruppo : {"Caso M1", "Caso ribaltamento"}) {
    const std::size_t da = testo.find(gruppo);
    ASSERT_NE(da, std::string::npos) << gruppo;
    const std::size_t fino = testo.find("\nS_E [", da);
    const auto totali = cifre(testo, da, "S_E [");
    ASSERT_EQ(totali.size(), 2u);
    for (std::size_t v = 0; v < 2; ++v) {
      double somma = 0;
      std::size_t strato = 0;
      std::stringstream righe(testo.substr(da, fino - da));
      for (std::string riga; std::getline(righe, riga);) {
        if (riga.rfind(std::string(segni_versi[v]) + " ", 0) != 0) continue;
        std::stringstream in(riga);
        std::string segno;
        std::size_t numero = 0;
        double sopra = 0, sotto = 0, spinta = 0;
        in >> segno >> numero >> sopra >> sotto >> spinta;
        ASSERT_EQ(numero, ++strato) << gruppo << " " << riga;
        const double h = potenze.at(strato - 1);
        const double attesa = sopra < 0 ? sotto * sotto * h / (2 * (sotto - sopra))  // below z0
                                        : (sopra + sotto) * h / 2;
        EXPECT_NEAR(spinta, attesa, 0.005 + 0.01 * h) << gruppo << " " << riga;
        somma += spinta;
      }
      EXPECT_EQ(strato, potenze.size()) << gruppo << " " << segni_versi[v];
      EXPECT_NEAR(totali[v], somma, 0.005 * (1 + potenze.size())) << gruppo << segni_versi[v];
    }
  }
}

TEST(Sezioni, NoIncrementAtKh0) {
  // K_AE = ka at kh 0, so Delta S is 0 to the rounding of phi*: 0.00, not -0.00.
  const auto strati = immessa(0, {{1, 18, 0, 30, 0}, {2, 19, 10, 20, 0}, {2, 20, 0, 35, 1}});
  const dati_sismici d{coefficienti_del_progettista{{0, 0, false}, std::nullopt}, 1, false};
  const std::string testo = sezione_spinta_sismica(strati, d, calcola_sisma_dei_dati(strati, d));
  EXPECT_EQ(testo.find("-0.00"), std::string::npos);
  EXPECT_NE(testo.find("\nΔS [kN/m]                        0.00    0.00\n"), std::string::npos)
      << testo;
}

TEST(Sezioni, OneDirectionWithoutEquilibrium) {
  // phi 10 (stored ka 0.703077, phi* 10.04 deg) under kh 0.17, kv 0.085:
  // theta = atan(0.17 / 1.085) = 8.90 deg with s = +1, atan(0.17 / 0.915) =
  // 10.53 deg with s = -1. The column of s = -1 says so, s = +1 is figured:
  // K_AE 0.9130 and S_E 54.13 (tests/sisma_atteso.py). S and M, the static
  // thrust of the same layer, stand in both columns: ka 18 z - 2 * 5 sqrt ka
  // is 0 at z0 0.6626 and 29.58 at 3, S = 29.58 * 2.3374 / 2 = 34.57 and
  // M = 34.57 * 2.3374 / 3 = 26.94.
  const auto strati = immessa(0, {{3, 18, 5, 10, 0}});
  const dati_sismici d{coefficienti_del_progettista{{0.17, 0.085, true}, std::nullopt}, 1, false};
  const figure_sismiche figure = calcola_sisma_dei_dati(strati, d);
  const std::string testo = sezione_spinta_sismica(strati, d, figure);
  EXPECT_NE(testo.find("\n1        10.04           8.90            0.9130              -"
                       "                 -\n"),
            std::string::npos)
      << testo;
  EXPECT_NE(testo.find("\nS_E [kN/m]                      54.13  nessun equilibrio\n"),
            std::string::npos)
      << testo;
  EXPECT_NE(testo.find("\nS [kN/m]                        34.57              34.57\n"
                       "M [kN·m/m]                      26.94              26.94\n"),
            std::string::npos)
      << testo;
  EXPECT_NE(testo.find("\ns = −1: nessun equilibrio nello strato 1, φ* 10.04° minore di θ 10.53°.\n"
                       "La spinta sismica è data nel solo verso s = +1.\n"),
            std::string::npos)
      << testo;
  EXPECT_EQ(testo.find("\n−1 "), std::string::npos);  // no pressures of s = −1
  const auto avvisi = avvisi_spinta_sismica(figure.esito);
  ASSERT_EQ(avvisi.size(), 1u);
  EXPECT_EQ(avvisi[0],
            "strato 1: φ* 10.04° minore di θ 10.53° (M1, s = −1): il terreno non è in equilibrio, "
            "la relazione dà gli altri casi");
  // The CSV keeps the line of s = −1 with its coefficients, no thrust.
  const auto righe = righe_csv_spinta_sismica(d, figure);
  ASSERT_EQ(righe.size(), 2u);
  EXPECT_EQ(righe[1].nome, "M1-");
  EXPECT_EQ(righe[1].spinta, "");
  EXPECT_EQ(righe[1][colonna_aggiunta::kv], "0.085");
}

TEST(Sezioni, UndrainedLayerLeavesTheSectionWithoutCases) {
  const auto strati = immessa(0, {{2, 18, 0, 30, 0}, {3, 19, 40, 0, 0}});
  const dati_sismici d = sito_di_prova();
  const figure_sismiche figure = calcola_sisma_dei_dati(strati, d);
  const std::string testo = sezione_spinta_sismica(strati, d, figure);
  EXPECT_TRUE(testo.ends_with(
      "\nLa spinta sismica non è calcolata: lo strato 2 ha angolo di attrito 0, è preso\n"
      "come non drenato, e per φ = 0 la regola di Mononobe e Okabe non dà K_AE.\n"))
      << testo;
  EXPECT_NE(testo.find("\nkh            0.0986  "), std::string::npos) << testo;
  EXPECT_EQ(testo.find("Caso M1"), std::string::npos);
  EXPECT_EQ(avvisi_spinta_sismica(figure.esito),
            std::vector<std::string>{"strato 2: angolo di attrito 0: la spinta sismica di uno "
                                     "strato non drenato non è calcolata"});
  EXPECT_TRUE(righe_csv_spinta_sismica(d, figure).empty());
}

TEST(Sezioni, AtTheSldTheThrustOnly) {
  // beta_m 0.47: kh = 0.47 * 0.259344 = 0.1219; no overturning case and no
  // resistances' factors, which serve the ultimate checks at the SLV.
  const auto strati = immessa(0, {{6, 18, 0, 30, 0}});
  dati_sismici d = sito_di_prova();
  std::get<sito>(d.origine).stato = stato_limite::sld;
  const std::string testo = sezione_spinta_sismica(strati, d, calcola_sisma_dei_dati(strati, d));
  EXPECT_NE(testo.find("\nβm              0.47  SLD, "), std::string::npos) << testo;
  EXPECT_NE(testo.find("\nkh            0.1219  βm · amax / g = 0.47 · 0.2593\n"),
            std::string::npos)
      << testo;
  EXPECT_NE(testo.find("\nAllo SLD la sezione dà la sola spinta"), std::string::npos);
  for (const char* assente : {"βm,rib", "Caso ribaltamento", "γR", "carico limite"})
    EXPECT_EQ(testo.find(assente), std::string::npos) << assente;
}

TEST(Sezioni, UndrainedLayerOnTheActionsTakesItsCuOverGammaG1) {
  // phi 0, c 40: M1 leaves it as it is (its phi and ka too: ka = tan^2 0.785
  // = 0.998408 with pi = 3.14); the actions' way takes 40 / 1.3 = 30.769.
  const auto strati = immessa(0, {{3, 18, 40, 0, 0}});
  const std::string testo = sezione_valori_di_progetto(strati, calcola_valori_di_progetto(strati));
  EXPECT_NE(
      testo.find("\n1          0.00     0.00      40.00      40.00  0.9984    0.9984          "
                 "30.77\n"),
      std::string::npos)
      << testo;
}

TEST(Sezioni, HeightUndefinedWhenTheDesignThrustIsZero) {
  // c 50 over 1 m of gamma 18, phi 20 (ka 0.489645): sa2 = 18 ka - 100 sqrt ka
  // = -61.16 < 0, the whole layer in tension either way (on the actions
  // 1.3 (18 ka) - 100 sqrt ka < 0 too), S_d 0.
  const auto strati = immessa(0, {{1, 18, 50, 20, 0}});
  const std::string testo = sezione_valori_di_progetto(strati, calcola_valori_di_progetto(strati));
  EXPECT_NE(testo.find("\nS_d [kN/m]                                       0.00                   "
                       "0.00\n"),
            std::string::npos)
      << testo;
  // M_d is 0 too; the height, its quotient, follows it.
  EXPECT_NE(testo.find("\nM_d [kN·m/m]                                     0.00                   "
                       "0.00\n"
                       "altezza di S_d sulla base [m]            non definita           non "
                       "definita\n"),
            std::string::npos)
      << testo;
  EXPECT_NE(testo.find("\nSpinta maggiore: le due vie danno la stessa S_d.\n"
                       "S_d = 0.00 kN/m, M_d = 0.00 kN·m/m, altezza di S_d sulla base non "
                       "definita.\n"),
            std::string::npos)
      << testo;
}

TEST(Sezioni, TheLargerThrustIsMarked) {
  const struct {
    const char* nome;
    float q;
    strato_prova strato;
    const char* maggiore;
  } casi[] = {
      // c = 0: every pressure is linear in the loads, so the two ways agree:
      // 1.3 * 107.868 + 1.5 * 19.9755 = 170.19 either way.
      {"dry sand",
       10,
       {6, 18, 0, 30, 0},
       "Spinta maggiore: le due vie danno la stessa S_d.\nS_d = 170.19 kN/m"},
      // H 4, gamma 19, c 10, phi 20, q 10: 57.93 on the effects, 71.98 on the
      // actions (tests/progetto_test.cpp works both out).
      {"cohesive layer",
       10,
       {4, 19, 10, 20, 0},
       "Spinta maggiore: la via sulle azioni (6.2.2a).\nS_d = 71.98 kN/m"},
  };
  for (const auto& c : casi) {
    const auto strati = immessa(c.q, {c.strato});
    const auto d = calcola_valori_di_progetto(strati);
    const std::string testo = sezione_valori_di_progetto(strati, d);
    EXPECT_NE(testo.find(std::string("\n") + c.maggiore), std::string::npos) << c.nome << testo;
    // the CSV marks the same: both lines on a tie, else the actions' alone
    const auto righe = righe_csv_valori_di_progetto(d);
    ASSERT_EQ(righe.size(), 2u);
    std::string segni;
    for (const auto& r : righe) segni += r[colonna_aggiunta::maggiore];
    EXPECT_EQ(segni, c.strato.coesione == 0 ? "11" : "01") << c.nome;
  }
}

TEST(Sezioni, CsvLinesCarryTheSectionsFigures) {
  // The README example: S_d of A1+M1 on the effects 88.934586 = 1.3 * 48.411220
  // + 1.3 * 20, on the actions 95.722000 = 1.3 * (53.632308 + 20)
  // (tests/sezioni_attese.py).
  const auto strati = immessa(0, {{1, 18, 0, 30, 0}, {2, 19, 10, 20, 0}, {2, 20, 0, 35, 1}});
  const auto progetto = righe_csv_valori_di_progetto(calcola_valori_di_progetto(strati));
  ASSERT_EQ(progetto.size(), 2u);
  auto campo = [](const riga_csv_sezione& r, colonna_aggiunta colonna) {
    return std::stod(r[colonna]);
  };
  const char* vie[] = {"effetti", "azioni"};
  const char* maggiore[] = {"0", "1"};
  for (std::size_t k = 0; k < 2; ++k) {
    EXPECT_EQ(progetto[k].tipo, "combinazione");
    EXPECT_EQ(progetto[k].nome, "A1+M1");
    EXPECT_EQ(progetto[k][colonna_aggiunta::via], vie[k]);
    EXPECT_EQ(progetto[k][colonna_aggiunta::maggiore], maggiore[k]);
    EXPECT_EQ(campo(progetto[k], colonna_aggiunta::gamma_G1), 1.3);
  }
  // each to seven significant digits, which those six decimals decide
  EXPECT_EQ(progetto[0].spinta, "88.93459");
  EXPECT_EQ(progetto[1].spinta, "95.722");
  EXPECT_EQ(progetto[1][colonna_aggiunta::S_terreno_d], "53.63231");
  // The site's sisma lines: the two cases in both directions, each with its
  // own kh and the site's figures; S_E of ribaltamento with s = -1
  // 96.799832 (tests/sisma_atteso.py).
  const dati_sismici d = sito_di_prova();
  const auto righe = righe_csv_spinta_sismica(d, calcola_sisma_dei_dati(strati, d));
  ASSERT_EQ(righe.size(), 4u);
  const char* nomi[] = {"M1+", "M1-", "ribaltamento+", "ribaltamento-"};
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(righe[k].tipo, "sisma");
    EXPECT_EQ(righe[k].nome, nomi[k]);
    EXPECT_EQ(righe[k][colonna_aggiunta::SS], "1.4408");  // 1.70 - 0.60 * 2.4 * 0.18
    EXPECT_EQ(righe[k][colonna_aggiunta::ag], "0.18");    // as typed
    EXPECT_EQ(righe[k][colonna_aggiunta::ST], "1");
  }
  EXPECT_EQ(righe[3].spinta, "96.79983");
  // kh = 0.38 * 1.4408 * 0.18 = 0.09855072, kh,rib = 0.57 * 0.259344 =
  // 0.14782608, kv,rib = 0.07391304: seven significant digits
  EXPECT_EQ(righe[0][colonna_aggiunta::kh], "0.09855072");
  EXPECT_EQ(righe[2][colonna_aggiunta::kh], "0.1478261");
  EXPECT_EQ(righe[2][colonna_aggiunta::beta_m], "0.57");
  EXPECT_EQ(righe[3][colonna_aggiunta::kv], "0.07391304");
}

}  // namespace

namespace {

bool contiene(const std::string& testo, const std::string& parte) {
  return testo.find(parte) != std::string::npos;
}

// The words of the sections follow the options their figures were computed
// with: the 3.14 of the design angles and of the seismic phi* only with
// 3.14, the crack water in both design ways and in both seismic states, and
// the rows W and W_E of each direction, which differ from S and S_E by the
// water: S_E - S - Delta S = W_E - W. A cohesive layer 4 m, gamma 19, c 10,
// phi 20 under q 5, pi itself, kh 0.1, kv 0.05.
TEST(Sezioni, TheirWordsFollowTheOptions) {
  const opzioni_di_calcolo esatto{pi_greco::esatto, false};
  const opzioni_di_calcolo piene{pi_greco::esatto, true};
  const stratigrafia strati =
      ricalcolata(immessa(5, {{4, 19, 10, 20, 0}}).strati, 5, pi_greco::esatto);
  const dati_sismici d{coefficienti_del_progettista{{0.1, 0.05, true}, std::nullopt}, 1, false};

  const std::string vecchio =
      sezione_valori_di_progetto(strati, calcola_valori_di_progetto(strati));
  EXPECT_TRUE(contiene(vecchio, "180/π e π = 3.14;"));
  EXPECT_FALSE(contiene(vecchio, std::string(vie_con_fessure_piene)));
  const std::string progetto =
      sezione_valori_di_progetto(strati, calcola_valori_di_progetto(strati, piene), piene);
  EXPECT_FALSE(contiene(progetto, "3.14"));
  EXPECT_TRUE(contiene(progetto, "180/π, π esatto;"));
  EXPECT_TRUE(contiene(progetto, std::string(vie_con_fessure_piene)));

  const std::string asciutte =
      sezione_spinta_sismica(strati, d, calcola_sisma_dei_dati(strati, d, esatto), esatto);
  EXPECT_FALSE(contiene(asciutte, "3.14"));
  EXPECT_TRUE(contiene(asciutte, "L'incremento è ΔS = S_E − S"));
  EXPECT_FALSE(contiene(asciutte, std::string(righe_fessure_sismiche[0])));

  const figure_sismiche figure = calcola_sisma_dei_dati(strati, d, piene);
  const std::string sisma = sezione_spinta_sismica(strati, d, figure, piene);
  EXPECT_TRUE(contiene(sisma, "ΔS = (S_E − W_E) − (S − W)"));
  EXPECT_TRUE(contiene(sisma, "M_E = M − M_W + ΔS · H / 2 + M_W_E"));
  const auto& casi = std::get<sisma_di_combinazione>(figure.esito).casi;
  ASSERT_EQ(casi.size(), 2u);
  const sisma_muro& piu = std::get<sisma_muro>(casi[0].esito);
  const sisma_muro& meno = std::get<sisma_muro>(casi[1].esito);
  for (const sisma_muro* m : {&piu, &meno})
    EXPECT_NEAR(m->spinta - m->spinta_statica - m->incremento,
                m->fessure.totale.spinta - m->fessure_statiche.totale.spinta, 1e-12);
  // each row: its name, then the value of s = +1 and of s = -1
  const auto valori_della_riga = [&sisma](std::string_view nome) {
    const std::size_t inizio = sisma.find(std::string(nome));
    if (inizio == std::string::npos) return std::vector<std::string>{};
    std::istringstream riga(
        sisma.substr(inizio + nome.size(), sisma.find('\n', inizio) - inizio - nome.size()));
    std::vector<std::string> v;
    for (std::string x; riga >> x;) v.push_back(x);
    return v;
  };
  const auto due = [](double a, double b) {
    char testo[2][32];
    std::snprintf(testo[0], sizeof testo[0], "%.2f", a);
    std::snprintf(testo[1], sizeof testo[1], "%.2f", b);
    return std::vector<std::string>{testo[0], testo[1]};
  };
  EXPECT_EQ(valori_della_riga(righe_fessure_sismiche[0]),
            due(piu.fessure_statiche.totale.spinta, meno.fessure_statiche.totale.spinta));
  EXPECT_EQ(valori_della_riga(righe_fessure_sismiche[1]),
            due(piu.fessure.totale.spinta, meno.fessure.totale.spinta));
}

}  // namespace
