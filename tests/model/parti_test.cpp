#include "model/parti.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/strati_prova.h"

// Expected figures are worked by hand from closed forms, with the ka that
// calcola stores (pressione_test holds them): the parts are differences of
// thrusts integrated from stored floats, so they agree to about 1e-7 of the
// total, well inside the tolerance.

namespace {

constexpr double ka30 = 0.33292484283447266;  // phi 30
constexpr double ka20 = 0.4896446466445923;   // phi 20
constexpr double ka35 = 0.2706682085990906;   // phi 35
constexpr double tolleranza = 1e-4;

parti_spinta parti(float q, const std::vector<strato_prova>& strati) {
  return calcola_parti(immessa(q, strati));
}

void attesa(const forza& f, double spinta, double altezza) {
  EXPECT_NEAR(f.spinta, spinta, tolleranza);
  ASSERT_TRUE(f.altezza.has_value());
  EXPECT_NEAR(*f.altezza, altezza, tolleranza);
  EXPECT_NEAR(f.momento, spinta * altezza, tolleranza);
}

// The three parts add up to the total, thrust and moment, each layer's
// two parts to its thrust and moment, and the layers' thrusts under no
// surcharge to S(0) and M(0).
void si_sommano(const parti_spinta& p) {
  EXPECT_NEAR(p.terreno.spinta + p.sovraccarico.spinta + p.acqua.spinta, p.totale.spinta, 1e-9);
  EXPECT_NEAR(p.terreno.momento + p.sovraccarico.momento + p.acqua.momento, p.totale.momento, 1e-9);
  double s0 = 0, m0 = 0;
  for (const parte_strato& s : p.strati) {
    EXPECT_NEAR(s.acqua.spinta + s.efficace.spinta, s.statica.parte.spinta, 1e-9);
    EXPECT_NEAR(s.acqua.momento + s.efficace.momento, s.statica.momento, 1e-9);
    s0 += s.senza_sovraccarico.spinta;
    m0 += s.senza_sovraccarico.momento;
  }
  EXPECT_NEAR(s0, p.senza_sovraccarico.spinta, 1e-9);
  EXPECT_NEAR(m0, p.senza_sovraccarico.momento, 1e-9);
}

TEST(Parti, SandUnderSurcharge) {
  // H 6, gamma 18, q 10: the surcharge's rectangle q ka H at H / 2, the
  // soil's triangle ka gamma H^2 / 2 at H / 3, no water.
  const parti_spinta p = parti(10, {{6, 18, 0, 30, 0}});
  attesa(p.sovraccarico, 10 * ka30 * 6, 3);    // 19.9755
  attesa(p.terreno, 0.5 * ka30 * 18 * 36, 2);  // 107.868
  attesa(p.senza_sovraccarico, 0.5 * ka30 * 18 * 36, 2);
  EXPECT_EQ(p.acqua.spinta, 0);
  EXPECT_FALSE(p.acqua.altezza.has_value());
  EXPECT_DOUBLE_EQ(p.altezza_muro, 6);
  si_sommano(p);
}

TEST(Parti, CrackedCohesiveTopLayerUnderSmallSurcharge) {
  // c 10, gamma 19, H 4, q 5. Unloaded the crack reaches z0 = 2c / (gamma
  // sqrt ka) = 1.50430; q lifts the zero of the pressure by q / gamma, so
  // S(q) = ka gamma (H - z0 + q / gamma)^2 / 2 and
  // S(q) - S(0) = q ka (H - z0) + ka q^2 / (2 gamma) = 6.43215, while the
  // soil's part is S(0) = ka gamma (H - z0)^2 / 2 = 28.9726.
  const double z0 = 2 * 10 / (19 * std::sqrt(ka20));
  const double h = 4 - z0;
  const parti_spinta p = parti(5, {{4, 19, 10, 20, 0}});
  EXPECT_NEAR(p.sovraccarico.spinta, 5 * ka20 * h + ka20 * 25 / (2 * 19), tolleranza);
  attesa(p.terreno, 0.5 * ka20 * 19 * h * h, h / 3);
  EXPECT_EQ(p.acqua.spinta, 0);
  // The loaded crack: z0 - q / gamma below the top, which is the soil's top.
  ASSERT_TRUE(p.strati[0].z0_dal_piano.has_value());
  EXPECT_NEAR(*p.strati[0].z0_dal_piano, z0 - 5.0 / 19, tolleranza);
  EXPECT_NEAR(p.strati[0].tetto.sigma_a, 5 * ka20 - 2 * 10 * std::sqrt(ka20), tolleranza);
  // The layer again under no surcharge: the unloaded crack and triangle.
  EXPECT_NEAR(p.strati[0].sigma_a_tetto_senza_q, -2 * 10 * std::sqrt(ka20), tolleranza);
  EXPECT_NEAR(p.strati[0].sigma_a_fondo_senza_q, 76 * ka20 - 2 * 10 * std::sqrt(ka20), tolleranza);
  attesa(p.strati[0].senza_sovraccarico, 0.5 * ka20 * 19 * h * h, h / 3);
  si_sommano(p);
}

TEST(Parti, DryOverSubmergedWholeOrCut) {
  // 3 m dry (gamma 18, phi 30) over 5 m submerged (gamma 20, phi 35), q 10.
  // Water: 10 * 5^2 / 2 = 125 at 5 / 3. Surcharge: q ka30 over 3 m at
  // 5 + 1.5 and q ka35 over 5 m at 2.5. Soil: ka30 18 3^2 / 2 at 5 + 1, and
  // in the submerged soil ka35 (54 + 10 z) over 5 m: 270 ka35 at 2.5 and
  // 125 ka35 at 5 / 3.
  const double s_sovr = 10 * ka30 * 3 + 10 * ka35 * 5;  // 23.5212
  const double m_sovr = 10 * ka30 * 3 * 6.5 + 10 * ka35 * 5 * 2.5;
  const double s_terr = 0.5 * ka30 * 18 * 9 + ka35 * 395;  // 133.881
  const double m_terr = 0.5 * ka30 * 18 * 9 * 6 + ka35 * (270 * 2.5 + 125 * 5.0 / 3);
  const struct {
    const char* nome;
    std::vector<strato_prova> strati;
  } casi[] = {
      {"whole", {{3, 18, 0, 30, 0}, {5, 20, 0, 35, 1}}},
      {"cut 2 + 3", {{3, 18, 0, 30, 0}, {2, 20, 0, 35, 1}, {3, 20, 0, 35, 1}}},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    const parti_spinta p = parti(10, c.strati);
    attesa(p.acqua, 125, 5.0 / 3);
    attesa(p.sovraccarico, s_sovr, m_sovr / s_sovr);
    attesa(p.terreno, s_terr, m_terr / s_terr);
    EXPECT_EQ(p.strati[0].acqua.spinta, 0);
    si_sommano(p);
  }
}

TEST(Parti, FacesThroughASubmergedRun) {
  // 3 m dry over 2 + 3 m submerged, q 10: sigma_v 10, 64, 104, 164; u runs
  // 0, 20 through the second layer and 20, 50 through the third.
  const parti_spinta p = parti(10, {{3, 18, 0, 30, 0}, {2, 20, 0, 35, 1}, {3, 20, 0, 35, 1}});
  const struct {
    const faccia_strato& f;
    double sigma_v, u, ka;
  } casi[] = {
      {p.strati[0].tetto, 10, 0, ka30},   {p.strati[0].fondo, 64, 0, ka30},
      {p.strati[1].tetto, 64, 0, ka35},   {p.strati[1].fondo, 104, 20, ka35},
      {p.strati[2].tetto, 104, 20, ka35}, {p.strati[2].fondo, 164, 50, ka35},
  };
  for (const auto& c : casi) {
    EXPECT_NEAR(c.f.sigma_v, c.sigma_v, 1e-5);
    EXPECT_EQ(c.f.u, c.u);
    EXPECT_NEAR(c.f.sigma_v_efficace, c.sigma_v - c.u, 1e-5);
    EXPECT_EQ(c.f.ka, c.ka);
    // sigma_a = ka sigma'_v + u under the water table, ka sigma_v above it.
    EXPECT_NEAR(c.f.sigma_a, c.ka * (c.sigma_v - c.u) + c.u, 1e-5);
    EXPECT_NEAR(c.f.sigma_a_efficace, c.ka * (c.sigma_v - c.u), 1e-5);
  }
  // The third layer's water: the trapezoid 20 .. 50 over 3 m, 105, at
  // 3 (20 + 100) / (3 * 70) = 12 / 7 below its top, 3 - 12 / 7 above the base.
  attesa(p.strati[2].acqua, 105, 3 - 12.0 / 7);
  EXPECT_FALSE(p.strati[2].z0_dal_piano.has_value());
}

TEST(Parti, CrackUnderAnotherLayerAndRunsRestartedByADryLayer) {
  // The three-layer example with its top layer submerged, q 0: the dry
  // layer ends the run, so the bottom layer's water starts again at 0
  // (10 * 2^2 / 2 = 20 at 2 / 3), and the top layer's is 10 * 1^2 / 2 = 5
  // at 4 + 1 / 3.
  const parti_spinta p = parti(0, {{1, 20, 0, 30, 1}, {2, 19, 10, 20, 0}, {2, 20, 0, 35, 1}});
  EXPECT_NEAR(p.strati[0].acqua.spinta, 5, 1e-12);
  attesa(p.strati[2].acqua, 20, 2.0 / 3);
  attesa(p.acqua, 25, (5 * (4 + 1.0 / 3) + 20 * 2.0 / 3) / 25);
  EXPECT_EQ(p.strati[2].tetto.u, 0);
  // Layer 2: sigma_v at its top 20, so its pressure ka20 (20 + 19 z) -
  // 20 sqrt ka20 is 0 at z = (20 / sqrt ka20 - 20) / 19 = 0.4515 below its
  // top, 1 m below the top of the soil.
  const double z0 = (20 / std::sqrt(ka20) - 20) / 19;
  ASSERT_TRUE(p.strati[1].statica.parte.fessura);
  ASSERT_TRUE(p.strati[1].z0_dal_piano.has_value());
  EXPECT_NEAR(*p.strati[1].z0_dal_piano, 1 + z0, 1e-5);
  EXPECT_EQ(p.strati[1].acqua.spinta, 0);
  si_sommano(p);
}

TEST(Parti, NoLayersAndNoThrust) {
  const parti_spinta vuoto = parti(0, {});
  EXPECT_TRUE(vuoto.strati.empty());
  EXPECT_EQ(vuoto.totale.spinta, 0);
  EXPECT_FALSE(vuoto.terreno.altezza.has_value());
  EXPECT_FALSE(vuoto.sovraccarico.altezza.has_value());
  // A layer wholly in tension pushes nothing: no part has a height.
  const parti_spinta teso = parti(0, {{2, 0, 5, 30, 0}});
  EXPECT_EQ(teso.totale.spinta, 0);
  EXPECT_FALSE(teso.totale.altezza.has_value());
  EXPECT_FALSE(teso.terreno.altezza.has_value());
  EXPECT_FALSE(teso.strati[0].efficace.altezza.has_value());
}

TEST(AcquaNegliStrati, RunsAndRestarts) {
  const std::vector<terreno> s =
      calcolati(0, {{1, 20, 0, 30, 1}, {2.5f, 20, 0, 30, 1}, {1, 18, 0, 30, 0}, {4, 20, 0, 30, 1}});
  const std::vector<acqua_strato> u = acqua_negli_strati(s);
  ASSERT_EQ(u.size(), 4u);
  const double attesi[][2] = {{0, 10}, {10, 35}, {0, 0}, {0, 40}};
  for (std::size_t i = 0; i < u.size(); ++i) {
    EXPECT_EQ(u[i].tetto, attesi[i][0]) << i;
    EXPECT_EQ(u[i].fondo, attesi[i][1]) << i;
  }
}

// The report's u and calcola's are two walks down the same runs: a submerged
// layer's stored sa1 and sa2 must be exactly ka (sv - u) + u rounded to float
// with the report's u, or the report would show a u the pressures were not
// computed with: a run restarted in the wrong place, or a u started from the
// wrong depth, fails here. Thicknesses with no exact binary form, under a
// surcharge, a dry layer cutting the runs.
TEST(AcquaNegliStrati, IsTheWaterPressureTheStoredPressuresWereComputedWith) {
  const std::vector<terreno> s = calcolati(7.3f, {{0.1f, 19.7f, 0, 31, 1},
                                                  {0.7f, 20.3f, 0, 27, 1},
                                                  {1.3f, 21.1f, 0, 36, 1},
                                                  {0.9f, 18.2f, 4, 25, 0},
                                                  {2.9f, 20.9f, 0, 33, 1},
                                                  {0.3f, 22.7f, 0, 38, 1}});
  const std::vector<acqua_strato> u = acqua_negli_strati(s);
  double sv_sopra = 7.3f;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i].sotto_falda != 0) {
      const double ka = s[i].ka;
      EXPECT_EQ(s[i].sa1, static_cast<float>((sv_sopra - u[i].tetto) * ka + u[i].tetto)) << i;
      EXPECT_EQ(s[i].sa2, static_cast<float>((double{s[i].sv} - u[i].fondo) * ka + u[i].fondo))
          << i;
    }
    sv_sopra = s[i].sv;
  }
}

}  // namespace
