// The options of a computation through every figure: the pi of the angles
// and the water in the tension cracks, in the characteristic parts, the
// design thrusts by both ways and the seismic thrust. Expected figures
// worked out by hand in the comments.

#include "model/opzioni_calcolo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <variant>
#include <vector>

#include "model/combinazione_sismica.h"
#include "model/parti.h"
#include "model/pressione.h"
#include "model/progetto.h"
#include "model/ricalcolo.h"
#include "model/sisma.h"
#include "tests/strati_prova.h"

namespace {

constexpr opzioni_di_calcolo pi_esatto{pi_greco::esatto, false};
constexpr opzioni_di_calcolo fessure_piene{pi_greco::esatto, true};

// One layer from its inputs, its results computed with pi.
stratigrafia con_pi(float sovraccarico, const std::vector<strato_prova>& strati, pi_greco pi) {
  return ricalcolata(immessa(sovraccarico, strati).strati, sovraccarico, pi);
}

// Sand 4 m, gamma 18, phi 30, under q = 10. ka = tan^2(45 deg - 15 deg) =
// tan^2(30 deg) = 1/3 with pi itself; with 3.14 both angles shrink by 3.14
// / pi, the angle is 3.14 / 6 = 0.5233333 rad, tan = 0.5769964 and ka =
// 0.3329248. S(q) = ka (q H + gamma H^2 / 2) = ka (40 + 144) and S(0) =
// 144 ka: with pi itself 184/3 = 61.3333 and 48, so S_sovraccarico = 40/3;
// with 3.14, 61.2582 and 47.9412, so S_sovraccarico = 13.3170. S(0)
// computed with the other pi would leave S_sovraccarico 0.06 off.
TEST(OpzioniDiCalcolo, ExactPiAgainst314OnOneLayer) {
  const std::vector<strato_prova> sabbia{{4, 18, 0, 30, 0}};
  const stratigrafia esatta = con_pi(10, sabbia, pi_greco::esatto);
  const stratigrafia vecchia = con_pi(10, sabbia, pi_greco::tre_e_quattordici);
  EXPECT_NEAR(esatta.strati[0].ka, 1.0 / 3.0, 1e-7);
  EXPECT_NEAR(vecchia.strati[0].ka, 0.3329248, 1e-7);

  const parti_spinta e = calcola_parti(esatta, pi_esatto);
  EXPECT_NEAR(e.totale.spinta, 184.0 / 3.0, 1e-4);
  EXPECT_NEAR(e.senza_sovraccarico.spinta, 48.0, 1e-4);
  EXPECT_NEAR(e.sovraccarico.spinta, 40.0 / 3.0, 1e-4);
  EXPECT_NEAR(e.terreno.spinta, 48.0, 1e-4);

  const parti_spinta v = calcola_parti(vecchia, opzioni_di_calcolo{});
  EXPECT_NEAR(v.totale.spinta, 184 * 0.3329248, 1e-4);
  EXPECT_NEAR(v.senza_sovraccarico.spinta, 144 * 0.3329248, 1e-4);
  EXPECT_NEAR(v.sovraccarico.spinta, 40 * 0.3329248, 1e-4);
  // the default options are the program's own figures, to the bit
  const parti_spinta d = calcola_parti(vecchia);
  EXPECT_EQ(d.senza_sovraccarico.spinta, v.senza_sovraccarico.spinta);
  EXPECT_EQ(d.totale.momento, v.totale.momento);
}

// Clay 4 m, gamma 20, c 10, phi 0, no surcharge, pi itself: ka = 1, sa1 =
// -20, sa2 = 60, a surface crack z0 = 4 x 20 / 80 = 1 m. The layer pushes
// 60 x 3 / 2 = 90 kN/m at 1 m (a third of the 3 m below the crack): 90
// kNm/m. The crack's water, 1/2 x 10 x 1^2 = 5 kN/m at 1/3 m above its
// bottom, 10/3 m above the base, 50/3 kNm/m, joins the water's part and
// the total: 95 kN/m and 320/3 kNm/m, at 320/285 m. The soil's part is S(0)
// = 90 with nothing under water; the surcharge's 0.
TEST(OpzioniDiCalcolo, ASurfaceCrackFullOfWaterInTheWaterPartAndTheTotal) {
  const stratigrafia argilla = con_pi(0, {{4, 20, 10, 0, 0}}, pi_greco::esatto);
  ASSERT_EQ(argilla.strati[0].sa1, -20.0f);
  ASSERT_EQ(argilla.strati[0].sa2, 60.0f);

  const parti_spinta asciutte = calcola_parti(argilla, pi_esatto);
  EXPECT_DOUBLE_EQ(asciutte.totale.spinta, 90);
  EXPECT_EQ(asciutte.acqua.spinta, 0);
  EXPECT_TRUE(asciutte.fessure.zone.empty());

  const parti_spinta piene = calcola_parti(argilla, fessure_piene);
  ASSERT_EQ(piene.fessure.zone.size(), 1u);
  EXPECT_NEAR(piene.fessure.zone[0].profondita, 1, 1e-12);
  EXPECT_NEAR(piene.acqua.spinta, 5, 1e-12);
  EXPECT_NEAR(piene.acqua.momento, 50.0 / 3.0, 1e-12);
  ASSERT_TRUE(piene.acqua.altezza);
  EXPECT_NEAR(*piene.acqua.altezza, 10.0 / 3.0, 1e-12);
  EXPECT_NEAR(piene.totale.spinta, 95, 1e-12);
  EXPECT_NEAR(piene.totale.momento, 320.0 / 3.0, 1e-12);
  ASSERT_TRUE(piene.totale.altezza);
  EXPECT_NEAR(*piene.totale.altezza, 320.0 / 285.0, 1e-12);
  EXPECT_NEAR(piene.terreno.spinta, 90, 1e-12);
  EXPECT_NEAR(piene.sovraccarico.spinta, 0, 1e-12);
  // the three parts still make the total
  EXPECT_NEAR(piene.terreno.spinta + piene.sovraccarico.spinta + piene.acqua.spinta,
              piene.totale.spinta, 1e-12);
}

// Sand 2 m (gamma 18, phi 30) over clay 3 m (gamma 19, c 30, phi 0), pi
// itself: the sand pushes, and the clay, sa1 = 36 - 60 = -24, sa2 = 93 -
// 60 = 33, cracks to 3 x 24 / 57 = 24/19 m below its top. The zone fills
// from the clay's top at 2 m: 5 (24/19)^2 = 2880/361 kN/m at 41/19 m, not
// the 20 kPa and more of water from the surface.
TEST(OpzioniDiCalcolo, AZoneUnderAPushingLayerFillsFromItsOwnTop) {
  const stratigrafia s = con_pi(0, {{2, 18, 0, 30, 0}, {3, 19, 30, 0, 0}}, pi_greco::esatto);
  const parti_spinta asciutte = calcola_parti(s, pi_esatto);
  const parti_spinta piene = calcola_parti(s, fessure_piene);
  ASSERT_EQ(piene.fessure.zone.size(), 1u);
  EXPECT_NEAR(piene.fessure.zone[0].tetto, 2, 1e-12);
  EXPECT_NEAR(piene.acqua.spinta - asciutte.acqua.spinta, 2880.0 / 361.0, 1e-9);
  EXPECT_NEAR(piene.totale.spinta - asciutte.totale.spinta, 2880.0 / 361.0, 1e-9);
  EXPECT_NEAR(piene.totale.momento - asciutte.totale.momento, 2880.0 / 361.0 * 41.0 / 19.0, 1e-9);
}

// The clay of the surface crack, 4 m, gamma 20, c 10, phi 0, by A1+M1 (M1:
// gamma_cu 1) with pi itself. On the effects the design layer is the
// characteristic one: S_d = 1.3 (90 + 5) = 123.5, the water in the crack
// with gamma_G1 as the rest of the water. On the actions the layer has c =
// 10 / 1.3 = 100/13: its crack z0 = 2 c / gamma = 10/13 m, its water
// 5 (10/13)^2 = 500/169, its soil 10 (4 - 10/13)^2 = 17640/169, and S_d =
// 1.3 (17640 + 500) / 169 = 139.53. Dry, 117 and 1.3 x 17640/169.
TEST(OpzioniDiCalcolo, DesignThrustsBothWaysTakeTheCrackWaterAsWater) {
  const stratigrafia argilla = con_pi(0, {{4, 20, 10, 0, 0}}, pi_greco::esatto);
  const spinta_di_progetto asciutte = calcola_valori_di_progetto(argilla, pi_esatto);
  const spinta_di_progetto piene = calcola_valori_di_progetto(argilla, fessure_piene);
  EXPECT_NEAR(asciutte.effetti.spinta, 117, 1e-9);
  EXPECT_NEAR(piene.effetti.parti.acqua.spinta, 5, 1e-9);
  EXPECT_NEAR(piene.effetti.spinta, 123.5, 1e-9);
  // float c'd / gamma_G1 and float pressures: within 1e-4
  EXPECT_NEAR(asciutte.azioni.spinta, 1.3 * 17640.0 / 169.0, 1e-4);
  EXPECT_NEAR(piene.azioni.parti.acqua.spinta, 500.0 / 169.0, 1e-5);
  EXPECT_NEAR(piene.azioni.spinta, 1.3 * 18140.0 / 169.0, 1e-4);
  EXPECT_NEAR(piene.azioni.momento - asciutte.azioni.momento,
              1.3 * piene.azioni.parti.fessure.totale.momento, 1e-9);
}

// The design angle with pi itself: phi'd = atan(tan 30 deg / 1.25) =
// atan(0.461880) = 24.79128 deg; with 3.14 in both conversions
// atan(tan(0.523333) / 1.25) x 180 / 3.14 = 24.79048 deg, the two
// conversions not undoing each other through the tangent. ka_d =
// tan^2(45 deg - phi'd / 2) with the same pi: tan^2(32.60436 deg) = 0.40913
// with pi itself, and 0.40862 with 3.14.
TEST(OpzioniDiCalcolo, DesignLayersTakeThePi) {
  terreno t;
  t.potenza = 1;
  t.gamma = 18;
  t.attrito = 30;
  EXPECT_NEAR(strato_di_progetto(t, fattori_m2, pi_greco::esatto).attrito, 24.79128, 1e-5);
  EXPECT_NEAR(strato_di_progetto(t, fattori_m2).attrito, 24.79048, 1e-5);
  const stratigrafia s{0, {t}};
  EXPECT_NEAR(strati_di_progetto(s, fattori_m2, pi_greco::esatto).strati[0].ka, 0.40913, 1e-5);
  EXPECT_NEAR(strati_di_progetto(s, fattori_m2).strati[0].ka, 0.40862, 1e-5);
}

// A cohesive layer, 4 m, gamma 19, c 10, phi 20, under q 5, pi itself:
// cracked at the top in the static and in the seismic pressures. With the
// cracks full, S gains W = 5 z0^2 of the static crack and S_E W_E = 5 zE^2
// of the seismic one, zE = 4 (-sigma_top) / (sigma_bottom - sigma_top);
// the soil's increment Delta S stays that of the dry cracks to the bit, and
// M_E is the dry one plus the seismic crack's moment.
TEST(OpzioniDiCalcolo, TheSeismicIncrementIsTheSameWithTheCracksFull) {
  const stratigrafia s = con_pi(5, {{4, 19, 10, 20, 0}}, pi_greco::esatto);
  for (const verso v : {verso::piu, verso::meno}) {
    const auto a = calcola_sisma(s, 0.1, 0.05, v, pi_esatto);
    const auto p = calcola_sisma(s, 0.1, 0.05, v, fessure_piene);
    ASSERT_TRUE(std::holds_alternative<sisma_muro>(a));
    ASSERT_TRUE(std::holds_alternative<sisma_muro>(p));
    const sisma_muro& asciutte = std::get<sisma_muro>(a);
    const sisma_muro& piene = std::get<sisma_muro>(p);
    EXPECT_EQ(piene.incremento, asciutte.incremento);

    const terreno& t = s.strati[0];
    const double z0 = 4.0 * -double{t.sa1} / (double{t.sa2} - double{t.sa1});
    // ka = tan^2(35 deg) = 0.4902906: ka (5 + 19 z0) = 2 c sqrt(ka) gives
    // z0 = (20 sqrt(ka) - 5 ka) / (19 ka) = 1.240156 m
    EXPECT_NEAR(z0, 1.240156, 1e-5);
    EXPECT_NEAR(piene.spinta_statica - asciutte.spinta_statica, 5 * z0 * z0, 1e-9);
    const sisma_strato& e = piene.strati[0];
    ASSERT_LT(e.sigma_tetto, 0);
    const double z_e = 4.0 * -e.sigma_tetto / (e.sigma_fondo - e.sigma_tetto);
    EXPECT_NEAR(piene.spinta - asciutte.spinta, 5 * z_e * z_e, 1e-9);
    // at z_e / 3 above the crack's bottom, 4 - z_e + z_e / 3 above the base
    EXPECT_NEAR(piene.momento - asciutte.momento, 5 * z_e * z_e * (4 - 2 * z_e / 3), 1e-9);
    // the seismic crack is shallower: the seismic water is less than the static
    EXPECT_LT(z_e, z0);
  }
}

// The seismic combination computes its layers again under psi2 q with the
// pi of the request: ka = 1/3 for phi 30 with pi itself.
TEST(OpzioniDiCalcolo, TheSeismicCombinationComputesItsLayersWithThePi) {
  const stratigrafia s = con_pi(10, {{4, 18, 0, 30, 0}}, pi_greco::esatto);
  const esito_sismico e =
      calcola_combinazione_sismica(s, {0.1, 0.05}, std::nullopt, 0.5, pi_esatto);
  ASSERT_TRUE(std::holds_alternative<sisma_di_combinazione>(e));
  const stratigrafia& ricalcolati = std::get<sisma_di_combinazione>(e).strati;
  EXPECT_EQ(ricalcolati.sovraccarico, 5.0f);
  EXPECT_NEAR(ricalcolati.strati[0].ka, 1.0 / 3.0, 1e-7);
  // sigma_v at the bottom 5 + 72, sa2 = 77 / 3
  EXPECT_NEAR(ricalcolati.strati[0].sa2, 77.0 / 3.0, 1e-5);
}

}  // namespace
