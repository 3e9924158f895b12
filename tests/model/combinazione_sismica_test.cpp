#include "model/combinazione_sismica.h"

#include <gtest/gtest.h>

#include <variant>
#include <vector>

#include "model/parti.h"
#include "model/ricalcolo.h"
#include "tests/strati_prova.h"

// Expected figures worked apart from the program in binary64 from float
// ka's (tests/sisma_atteso.py holds the same arithmetic):
// phi* = asin((1 - ka) / (1 + ka)), theta = atan(kh / (1 + s kv)), and K_AE
// by Mononobe-Okabe for a smooth vertical wall under horizontal ground.

namespace {

// tests/file/muro.dat as the file stores it, six decimals: its ka 0.249705
// and pressures are not what computing 36.869999 again gives, so a thrust
// of layers computed again differs from the stored layers' in its last
// digits.
stratigrafia muro_salvato() {
  return stratigrafia_del_file(
      {memorizzato(2, 12, 0, 36.869999f, 0.249705f, 28, 0.998821f, 6.991746f, 0),
       memorizzato(4, 16, 11, 36.869999f, 0.249705f, 92, -4.001767f, 11.979367f, 0),
       memorizzato(2, 20, 0, 36.869999f, 0.249705f, 132, 22.972881f, 47.966984f, 1)});
}

const sisma_muro& muro(const caso_sismico& c) {
  static const sisma_muro vuoto;
  const auto* m = std::get_if<sisma_muro>(&c.esito);
  if (m == nullptr) ADD_FAILURE() << "a case without equilibrium";
  return m != nullptr ? *m : vuoto;
}

TEST(CombinazioneSismica, SurchargeTakenAsPsi2TimesQ) {
  // Sand H 6, gamma 18, phi 30 (ka 0.33292484) under q 10, psi2 0.5: the
  // layers are computed again under 5. S = ka (gamma H^2 / 2 + 5 H)
  // = 117.855394; S_E = K_AE (1 + s kv) (gamma H^2 / 2 + 5 H) with K_AE
  // 0.39282461 (s = +1) and 0.39976618 (s = -1) at kh 0.1, kv 0.05:
  // 146.012908 and 134.441366.
  const stratigrafia sabbia = immessa(10, {{6, 18, 0, 30, 0}});
  const auto esito = calcola_combinazione_sismica(sabbia, {0.1, 0.05}, std::nullopt, 0.5);
  ASSERT_TRUE(std::holds_alternative<sisma_di_combinazione>(esito));
  const auto& c = std::get<sisma_di_combinazione>(esito);
  EXPECT_EQ(c.strati.sovraccarico, 5.0f);
  EXPECT_EQ(c.strati.strati[0].sv, 113.0f);  // 5 + 18 * 6
  ASSERT_EQ(c.casi.size(), 2u);
  EXPECT_EQ(c.casi[0].di, caso_sismico_di::muro);
  EXPECT_EQ(c.casi[0].s, verso::piu);
  EXPECT_EQ(c.casi[1].s, verso::meno);
  EXPECT_NEAR(muro(c.casi[0]).spinta_statica, 117.855394, 1e-5);
  EXPECT_NEAR(muro(c.casi[0]).spinta, 146.012908, 1e-5);
  EXPECT_NEAR(muro(c.casi[1]).spinta, 134.441366, 1e-5);
  // M: the soil's triangle at H / 3, the surcharge's rectangle at H / 2:
  // ka (gamma H^3 / 6 + 5 H^2 / 2) = 0.33292484 (648 + 90) = 245.698534.
  EXPECT_NEAR(muro(c.casi[0]).momento_statico, 245.698534, 1e-5);
}

TEST(CombinazioneSismica, EveryCaseTakesTheCharacteristicLayers) {
  // No M2 in the seismic combination: the overturning case differs by its
  // coefficients alone. phi 30, phi* 30.030418 in all four cases; at kh
  // 0.15, kv 0.075: theta 7.943472 (s = +1) and 9.211027 (s = -1), K_AE
  // 0.42454960 and 0.44187423, S_E = K_AE (1 + s kv) 18 6^2 / 2 = 147.870625
  // and 132.429708.
  const stratigrafia sabbia = immessa(0, {{6, 18, 0, 30, 0}});
  const auto esito =
      calcola_combinazione_sismica(sabbia, {0.1, 0.05}, coefficienti_sismici{0.15, 0.075}, 1);
  ASSERT_TRUE(std::holds_alternative<sisma_di_combinazione>(esito));
  const auto& c = std::get<sisma_di_combinazione>(esito);
  ASSERT_EQ(c.casi.size(), 4u);
  const caso_sismico_di di[] = {caso_sismico_di::muro, caso_sismico_di::muro,
                                caso_sismico_di::ribaltamento, caso_sismico_di::ribaltamento};
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(c.casi[k].di, di[k]) << k;
    EXPECT_EQ(c.casi[k].s, k % 2 == 0 ? verso::piu : verso::meno) << k;
    EXPECT_NEAR(muro(c.casi[k]).strati[0].phi_star, 30.030418, 1e-5) << k;
  }
  EXPECT_EQ(c.strati.strati[0].ka, sabbia.strati[0].ka);
  EXPECT_EQ(c.casi[2].k.kh, 0.15);
  EXPECT_NEAR(muro(c.casi[2]).strati[0].theta, 7.943472, 1e-6);
  EXPECT_NEAR(muro(c.casi[2]).strati[0].k_ae, 0.42454960, 1e-8);
  EXPECT_NEAR(muro(c.casi[2]).spinta, 147.870625, 1e-5);
  EXPECT_NEAR(muro(c.casi[3]).strati[0].theta, 9.211027, 1e-6);
  EXPECT_NEAR(muro(c.casi[3]).spinta, 132.429708, 1e-5);
}

TEST(CombinazioneSismica, ACaseWithoutEquilibriumLeavesTheOthers) {
  // phi 10 under phi 30: stored ka 0.703077, phi* 10.040554 (tan 0.177057).
  // kh 0.17, kv 0.085: theta = atan(0.17 / 1.085) = 8.904821 with s = +1,
  // atan(0.17 / 0.915) = 10.525108 with s = -1, above phi*. The overturning
  // case at kh 0.2, kv 0.1: 10.304846 and 12.528808, both above.
  const stratigrafia strati = immessa(0, {{3, 18, 5, 30, 0}, {3, 18, 5, 10, 0}});
  const auto esito =
      calcola_combinazione_sismica(strati, {0.17, 0.085}, coefficienti_sismici{0.2, 0.1}, 1);
  ASSERT_TRUE(std::holds_alternative<sisma_di_combinazione>(esito));
  const auto& c = std::get<sisma_di_combinazione>(esito);
  ASSERT_EQ(c.casi.size(), 4u);
  EXPECT_NEAR(muro(c.casi[0]).strati[1].theta, 8.904821, 1e-6);
  const double theta[] = {0, 10.525108, 10.304846, 12.528808};
  for (std::size_t k = 1; k < 4; ++k) {
    const auto* r = std::get_if<sisma_rifiutato>(&c.casi[k].esito);
    ASSERT_NE(r, nullptr) << k;
    EXPECT_EQ(r->strato, 2) << k;
    EXPECT_EQ(r->causa, causa_rifiuto::phi_star_minore_di_theta) << k;
    EXPECT_NEAR(r->phi_star, 10.040554, 1e-6) << k;
    EXPECT_NEAR(r->theta, theta[k], 1e-6) << k;
  }
}

TEST(CombinazioneSismica, UndrainedLayerRefusedForEveryCase) {
  const stratigrafia strati = immessa(0, {{3, 18, 0, 30, 0}, {3, 18, 40, 0, 0}});
  const auto esito =
      calcola_combinazione_sismica(strati, {0.1, 0.05}, coefficienti_sismici{0.15, 0.075}, 1);
  ASSERT_TRUE(std::holds_alternative<sisma_rifiutato>(esito));
  const auto& r = std::get<sisma_rifiutato>(esito);
  EXPECT_EQ(r.causa, causa_rifiuto::attrito_nullo);
  EXPECT_EQ(r.strato, 2);
}

// Under the whole surcharge (psi2 1) the combination's layers are the
// characteristic ones as stored: S and M of every case are the
// characteristic thrust's, to the last bit, not a second computation.
TEST(CombinazioneSismica, UnderTheWholeSurchargeTheStoredLayers) {
  const stratigrafia s = muro_salvato();
  const parti_spinta p = calcola_parti(s);
  const auto esito = calcola_combinazione_sismica(s, {0.0992, 0.0496}, std::nullopt, 1);
  ASSERT_TRUE(std::holds_alternative<sisma_di_combinazione>(esito));
  const auto& c = std::get<sisma_di_combinazione>(esito);
  EXPECT_EQ(c.strati.strati[2].sa1, 22.972881f);
  for (const caso_sismico& k : c.casi) {
    EXPECT_EQ(muro(k).spinta_statica, p.totale.spinta);
    EXPECT_EQ(muro(k).momento_statico, p.totale.momento);
  }
}

}  // namespace
