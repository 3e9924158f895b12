#include "model/sito.h"

#include <gtest/gtest.h>

#include <optional>

// The site's action, against figures worked by hand from NTC 2018: SS by
// Tab. 3.2.IV, ST by Tab. 3.2.V, amax = SS ST ag, kh = beta_m amax with
// beta_m 0.38 at the SLV and 0.47 at the SLD (§7.11.6.2.1), kv = 0.5 kh, and
// the overturning case's beta_m = min(1.5 beta_m, 1). The inputs are the
// decimals given, as doubles; each check holds to 1e-6.

namespace {

sito di(double ag, double f0, categoria_sottosuolo suolo,
        categoria_topografica topografia = categoria_topografica::t1,
        stato_limite stato = stato_limite::slv) {
  sito s;
  s.ag = ag;
  s.f0 = f0;
  s.suolo = suolo;
  s.topografia = topografia;
  s.stato = stato;
  return s;
}

TEST(Sito, TheWorkedExampleAtTheSlv) {
  // ag 0.18, F0 2.4, C, T1: SS = 1.70 - 0.60 * 2.4 * 0.18 = 1.4408, inside
  // [1.00, 1.50]; ST 1; amax = 1.4408 * 0.18 = 0.259344; kh = 0.38 * 0.259344
  // = 0.0985507, kv = 0.0492754; overturning: beta_m = 0.57, kh = 0.57 *
  // 0.259344 = 0.147826, kv = 0.0739130.
  const azione_del_sito a = calcola_azione_del_sito(di(0.18, 2.4, categoria_sottosuolo::c));
  EXPECT_NEAR(a.f0_per_ag, 0.432, 1e-6);
  EXPECT_NEAR(a.ss, 1.4408, 1e-6);
  EXPECT_EQ(a.limite, limite_ss::nessuno);
  EXPECT_EQ(a.st, 1.0);
  EXPECT_NEAR(a.amax, 0.259344, 1e-6);
  EXPECT_EQ(a.muro.beta_m, 0.38);
  EXPECT_NEAR(a.muro.kh, 0.0985507, 1e-6);
  EXPECT_NEAR(a.muro.kv, 0.0492754, 1e-6);
  ASSERT_TRUE(a.ribaltamento.has_value());
  EXPECT_NEAR(a.ribaltamento->beta_m, 0.57, 1e-12);
  EXPECT_NEAR(a.ribaltamento->kh, 0.147826, 1e-6);
  EXPECT_NEAR(a.ribaltamento->kv, 0.0739130, 1e-6);
  EXPECT_FALSE(a.periodo.has_value());
}

TEST(Sito, SsOfEveryCategoryWithItsBounds) {
  const struct {
    categoria_sottosuolo suolo;
    double ag, f0;
    double espressione, ss;
    limite_ss limite;
  } casi[] = {
      {categoria_sottosuolo::a, 0.3, 2.5, 1.00, 1.00, limite_ss::nessuno},
      // 1.40 - 0.40 * 2.5 * 0.3 = 1.10; at ag 0.5: 0.90, below 1.00
      {categoria_sottosuolo::b, 0.3, 2.5, 1.10, 1.10, limite_ss::nessuno},
      {categoria_sottosuolo::b, 0.5, 2.5, 0.90, 1.00, limite_ss::minimo},
      // 1.70 - 0.60 * 2.5 * 0.05 = 1.625, above 1.50
      {categoria_sottosuolo::c, 0.05, 2.5, 1.625, 1.50, limite_ss::massimo},
      // 2.40 - 1.50 * 2.5 * 0.2 = 1.65; at ag 0.5: 0.525, below 0.90
      {categoria_sottosuolo::d, 0.2, 2.5, 1.65, 1.65, limite_ss::nessuno},
      {categoria_sottosuolo::d, 0.5, 2.5, 0.525, 0.90, limite_ss::minimo},
      // 2.00 - 1.10 * 2.5 * 0.3 = 1.175; at ag 0.1: 1.725, above 1.60
      {categoria_sottosuolo::e, 0.3, 2.5, 1.175, 1.175, limite_ss::nessuno},
      {categoria_sottosuolo::e, 0.1, 2.5, 1.725, 1.60, limite_ss::massimo},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(static_cast<int>(c.suolo));
    SCOPED_TRACE(c.ag);
    const azione_del_sito a = calcola_azione_del_sito(di(c.ag, c.f0, c.suolo));
    EXPECT_NEAR(a.ss_espressione, c.espressione, 1e-6);
    EXPECT_NEAR(a.ss, c.ss, 1e-6);
    EXPECT_EQ(a.limite, c.limite);
  }
}

TEST(Sito, StAtTheCrestOrAsGiven) {
  // D at ag 0.2, F0 2.5: SS 1.65. T1 1.0, T2 and T3 1.2, T4 1.4 at the
  // crest; amax = 1.65 * ST * 0.2. A given ST takes the crest's place.
  const struct {
    categoria_topografica t;
    std::optional<double> st;
    double atteso;
  } casi[] = {{categoria_topografica::t1, std::nullopt, 1.0},
              {categoria_topografica::t2, std::nullopt, 1.2},
              {categoria_topografica::t3, std::nullopt, 1.2},
              {categoria_topografica::t4, std::nullopt, 1.4},
              {categoria_topografica::t4, 1.25, 1.25}};
  for (const auto& c : casi) {
    sito s = di(0.2, 2.5, categoria_sottosuolo::d, c.t);
    s.st = c.st;
    const azione_del_sito a = calcola_azione_del_sito(s);
    EXPECT_NEAR(a.st, c.atteso, 1e-7) << static_cast<int>(c.t);
    EXPECT_NEAR(a.amax, 1.65 * c.atteso * 0.2, 1e-6) << static_cast<int>(c.t);
  }
}

TEST(Sito, AtTheSldBetaM047AndNoOverturningCase) {
  // The worked example at the SLD: kh = 0.47 * 0.259344 = 0.121892.
  const azione_del_sito a = calcola_azione_del_sito(
      di(0.18, 2.4, categoria_sottosuolo::c, categoria_topografica::t1, stato_limite::sld));
  EXPECT_EQ(a.muro.beta_m, 0.47);
  EXPECT_NEAR(a.muro.kh, 0.121892, 1e-6);
  EXPECT_NEAR(a.muro.kv, 0.0609458, 1e-6);
  EXPECT_FALSE(a.ribaltamento.has_value());
}

TEST(Sito, CoefficientsOfOneOrMoreThatTheReaderRefuses) {
  // A, T4 at ag 2: amax = 1.00 * 1.4 * 2 = 2.8, kh = 0.38 * 2.8 = 1.064 and
  // kh,rib = 0.57 * 2.8 = 1.596, both past massimo_coefficiente_sismico;
  // at ag 1.25 amax 1.75, kh,rib = 0.57 * 1.75 = 0.9975, still below it.
  const struct {
    double ag;
    double kh, kh_ribaltamento;
    bool entro;
  } casi[] = {{2.0, 1.064, 1.596, false}, {1.25, 0.665, 0.9975, true}};
  for (const auto& c : casi) {
    const azione_del_sito a =
        calcola_azione_del_sito(di(c.ag, 5.0, categoria_sottosuolo::a, categoria_topografica::t4));
    ASSERT_TRUE(a.ribaltamento.has_value());
    EXPECT_NEAR(a.muro.kh, c.kh, 1e-6) << c.ag;
    EXPECT_NEAR(a.ribaltamento->kh, c.kh_ribaltamento, 1e-6) << c.ag;
    EXPECT_EQ(a.ribaltamento->kh < massimo_coefficiente_sismico, c.entro) << c.ag;
  }
}

TEST(Sito, ReferenceAndReturnPeriods) {
  // VR = VN CU, at least 35; TR = -VR / ln(1 - PVR): -50 / ln 0.9 = 474.561,
  // -35 / ln 0.37 = 35.2023, -200 / ln 0.9 = 1898.24.
  const struct {
    double vn;
    classe_uso classe;
    stato_limite stato;
    double vn_per_cu, vr, tr;
  } casi[] = {
      {50, classe_uso::ii, stato_limite::slv, 50, 50, 474.561079},
      {10, classe_uso::i, stato_limite::sld, 7, 35, 35.202333},
      {100, classe_uso::iv, stato_limite::slv, 200, 200, 1898.244316},
      {50, classe_uso::iii, stato_limite::sld, 75, 75, 75.433572},
      // the longest VN the reader takes: -2000 / ln 0.9 = 18982.44
      {1000, classe_uso::iv, stato_limite::slv, 2000, 2000, 18982.443162},
  };
  for (const auto& c : casi) {
    sito s = di(0.18, 2.4, categoria_sottosuolo::c, categoria_topografica::t1, c.stato);
    s.vn = c.vn;
    s.classe = c.classe;
    const auto p = calcola_azione_del_sito(s).periodo;
    ASSERT_TRUE(p.has_value()) << c.vn;
    EXPECT_NEAR(p->vn_per_cu, c.vn_per_cu, 1e-9) << c.vn;
    EXPECT_NEAR(p->vr, c.vr, 1e-9) << c.vn;
    EXPECT_EQ(p->pvr, c.stato == stato_limite::slv ? 0.10 : 0.63);
    EXPECT_NEAR(p->tr, c.tr, 1e-6) << c.vn;
  }
}

}  // namespace
