#include "model/progetto.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "model/parti.h"
#include "model/ricalcolo.h"
#include "tests/strati_prova.h"

// Expected figures worked apart from the program in binary64 with each
// stored value rounded to binary32 as the program stores it (a short script:
// phi'd = atan(tan(phi 3.14 / 180) / 1.25) 180 / 3.14, then the program's
// ka = tan^2(0.785 - phi'd 3.14 / 360) of that float) and closed forms for
// the thrusts: a trapezoid (sa1 + sa2) h / 2, or below a crack at
// z0 = h (-sa1) / (sa2 - sa1) the triangle sa2 (h - z0) / 2.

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

constexpr double ka30 = 0.33292484283447266;  // phi 30
constexpr double ka30d = 0.4086243808269501;  // phi'd 24.7905 of phi 30
constexpr double ka20 = 0.4896446466445923;   // phi 20
constexpr double ka20d = 0.5622698664665222;  // phi'd 16.2341 of phi 20
constexpr double ka35 = 0.2706682085990906;   // phi 35
constexpr double ka35d = 0.3430362343788147;  // phi'd 29.2548 of phi 35
constexpr double ka0 = 0.9984087347984314;    // phi 0: tan^2(0.785)
constexpr double tolleranza = 1e-4;

const combinazione_muro& a1m1 = combinazioni_muro[0];
const combinazione_muro& a2m2 = combinazioni_muro[1];

// The thrust of one layer not under water, of thickness h, unit weight
// gamma, cohesion c and coefficient ka, under the surcharge q: the positive
// part of ka (q + gamma z) - 2 c sqrt(ka).
double spinta_strato(double h, double gamma, double c, double ka, double q) {
  const double sa1 = q * ka - 2 * c * std::sqrt(ka);
  const double sa2 = (q + gamma * h) * ka - 2 * c * std::sqrt(ka);
  if (sa1 >= 0) return (sa1 + sa2) * h / 2;
  if (sa2 <= 0) return 0;
  const double z0 = h * -sa1 / (sa2 - sa1);
  return sa2 * (h - z0) / 2;
}

// The order of the report's columns and the check each combination serves;
// the factors are held by the thrusts below and by the expected texts.
TEST(CombinazioniMuro, NamesChecksAndTheThrustsCombination) {
  ASSERT_EQ(combinazioni_muro.size(), 2u);
  EXPECT_EQ(a1m1.nome, "A1+M1+R3");
  EXPECT_EQ(a1m1.spinta, "A1+M1");
  EXPECT_EQ(&approccio_2, &a1m1);
  EXPECT_EQ(a2m2.nome, "A2+M2+R2");
  ASSERT_EQ(a2m2.verifiche.size(), 1u);
  EXPECT_EQ(a2m2.verifiche[0].v, verifica::stabilita_globale);
  // Tab. 6.5.I: overturning 1.15 (on the stabilising effects), the
  // structural checks without a gamma_R.
  ASSERT_EQ(a1m1.verifiche.size(), 5u);
  EXPECT_EQ(a1m1.verifiche[2].v, verifica::ribaltamento);
  EXPECT_EQ(a1m1.verifiche[2].gamma_r, 1.15);
  EXPECT_EQ(a1m1.verifiche[4].v, verifica::strutturale);
  EXPECT_FALSE(a1m1.verifiche[4].gamma_r.has_value());
}

TEST(StratoDiProgetto, FrictionAndCohesion) {
  const struct {
    const char* nome;
    const fattori_terreno& m;
    strato_prova strato;
    float attrito, coesione;
  } casi[] = {
      {"M1 keeps the layer", fattori_m1, {4, 19, 10, 20, 0}, 20, 10},
      // atan(tan 30 deg / 1.25) = 24.79 deg, with 3.14 both ways 24.7905
      {"sand in M2", fattori_m2, {6, 18, 0, 30, 0}, 24.79047966003418f, 0},
      {"c' / 1.25 in M2", fattori_m2, {4, 19, 10, 20, 0}, 16.23406410217285f, 8},
      // phi 0: undrained, cu / 1.4 = 14.2857
      {"cu / 1.4 in M2", fattori_m2, {4, 18, 20, 0, 0}, 0, 14.285714149475098f},
  };
  for (const auto& c : casi) {
    const terreno k = calcolati(0, {c.strato})[0];
    const terreno d = strato_di_progetto(k, c.m);
    EXPECT_EQ(d.attrito, c.attrito) << c.nome;
    EXPECT_EQ(d.coesione, c.coesione) << c.nome;
    EXPECT_EQ(d.potenza, k.potenza) << c.nome;
    EXPECT_EQ(d.gamma, k.gamma) << c.nome;
    EXPECT_EQ(d.sotto_falda, k.sotto_falda) << c.nome;
  }
}

TEST(StratoDiProgetto, TangentDividedWithTheProgramsPi) {
  // tan(phi'd 3.14 / 180) is tan(phi'k 3.14 / 180) / 1.25 to the float
  // rounding of phi'd, over the range of friction angles.
  for (int gradi = 1; gradi <= 45; ++gradi) {
    terreno k;
    k.attrito = static_cast<float>(gradi);
    const double d = strato_di_progetto(k, fattori_m2).attrito;
    const double pi = 3.14f;
    const double atteso = std::tan(gradi * pi / 180) / 1.25;
    EXPECT_NEAR(std::tan(d * pi / 180), atteso, 1e-6 * atteso) << gradi;
  }
}

TEST(CalcolaProgetto, DrySandGivesTheSameThrustBothWays) {
  // H 6, gamma 18, q 10: S_terreno = ka gamma H^2 / 2 at H / 3 and
  // S_sovraccarico = q ka H at H / 2. With c = 0 every pressure is linear in
  // the loads, ka (gamma z + q), so factoring the unit weight by gamma_G1 and
  // q by gamma_Q gives gamma_G1 S_terreno + gamma_Q S_sovraccarico, what
  // factoring the two parts gives: A1+M1 1.3 * 107.868 + 1.5 * 19.9755 =
  // 170.191.
  const struct {
    const combinazione_muro& c;
    double ka, g1, q;
  } casi[] = {{a1m1, ka30, 1.3, 1.5}, {a2m2, ka30d, 1.0, 1.3}};
  const stratigrafia strati = immessa(10, {{6, 18, 0, 30, 0}});
  for (const auto& c : casi) {
    SCOPED_TRACE(c.c.nome);
    const double terreno = 0.5 * c.ka * 648, sovraccarico = 60 * c.ka;
    const double s_d = c.g1 * terreno + c.q * sovraccarico;
    const double m_d = c.g1 * terreno * 2 + c.q * sovraccarico * 3;
    const spinta_di_progetto d = calcola_progetto(strati, c.c);
    ASSERT_EQ(d.strati.strati.size(), 1u);
    EXPECT_EQ(d.strati.strati[0].ka, static_cast<float>(c.ka));
    EXPECT_NEAR(d.effetti.parti.terreno.spinta, terreno, tolleranza);
    EXPECT_NEAR(d.effetti.parti.sovraccarico.spinta, sovraccarico, tolleranza);
    // on the actions the surcharge's part is that of gamma_Q q / gamma_G1
    EXPECT_FLOAT_EQ(d.strati_azioni.sovraccarico, static_cast<float>(c.q * 10 / c.g1));
    EXPECT_NEAR(d.azioni.parti.terreno.spinta, terreno, tolleranza);
    EXPECT_NEAR(d.azioni.parti.sovraccarico.spinta, sovraccarico * c.q / c.g1, tolleranza);
    for (const spinta_per_via* v : {&d.effetti, &d.azioni}) {
      EXPECT_NEAR(v->spinta, s_d, tolleranza);
      EXPECT_NEAR(v->momento, m_d, tolleranza);
      ASSERT_TRUE(v->altezza.has_value());
      EXPECT_NEAR(*v->altezza, m_d / s_d, 1e-6);
    }
  }
  EXPECT_NEAR(1.3 * 0.5 * ka30 * 648 + 1.5 * 60 * ka30, 170.191, 5e-4);
}

TEST(CalcolaProgetto, CohesionMakesTheActionsWayLarger) {
  // H 4, gamma 19, c 10, phi 20 (ka 0.4896), q 10. On the effects the
  // cohesion term 2 c sqrt(ka) of S_terreno is multiplied by 1.3; on the
  // actions the pressure 1.3 (ka (19 z + 15 / 1.3) - 2 (10 / 1.3) sqrt(ka))
  // keeps it as it is. S(0) = 28.9726, S(10) = 42.4812: on the effects
  // 1.3 * 28.9726 + 1.5 * 13.5086 = 57.93; on the actions
  // 1.3 * S(c 7.6923, q 11.5385) = 71.98.
  const stratigrafia strati = immessa(10, {{4, 19, 10, 20, 0}});
  const spinta_di_progetto d = calcola_progetto(strati, a1m1);
  const double s0 = spinta_strato(4, 19, 10, ka20, 0), sq = spinta_strato(4, 19, 10, ka20, 10);
  EXPECT_NEAR(d.effetti.spinta, 1.3 * s0 + 1.5 * (sq - s0), tolleranza);
  EXPECT_NEAR(d.azioni.spinta, 1.3 * spinta_strato(4, 19, 10 / 1.3, ka20, 15 / 1.3), tolleranza);
  EXPECT_NEAR(d.effetti.spinta, 57.93, 5e-3);
  EXPECT_NEAR(d.azioni.spinta, 71.98, 5e-3);
  EXPECT_FLOAT_EQ(d.strati_azioni.strati[0].coesione, static_cast<float>(10 / 1.3));
  // the parts of the actions' way add up to S / 1.3, as the characteristic
  // parts add up to S
  const parti_spinta& p = d.azioni.parti;
  EXPECT_NEAR(p.terreno.spinta + p.sovraccarico.spinta + p.acqua.spinta, d.azioni.spinta / 1.3,
              1e-9);
  EXPECT_NEAR(p.totale.spinta, d.azioni.spinta / 1.3, 1e-9);
}

TEST(CalcolaProgetto, CohesiveCrackBothWays) {
  // c 10, gamma 19, phi 20, H 4, q 0. The thrust is all soil: gamma_G1 ka
  // gamma (H - z0)^2 / 2 at (H - z0) / 3, with z0 = 2 c / (gamma sqrt ka)
  // on the effects and z0 = 2 (c / gamma_G1) / (gamma sqrt ka) on the
  // actions. M1: ka 0.4896, z0 1.504 and 1.157 (c / 1.3). M2: phi'd 16.23,
  // ka_d 0.5623, c'd 8, z0 1.123 (A2's gamma_G1 is 1, so both ways agree).
  const struct {
    const combinazione_muro& c;
    double ka, c_d, g1;
  } casi[] = {{a1m1, ka20, 10, 1.3}, {a2m2, ka20d, 8, 1.0}};
  const stratigrafia strati = immessa(0, {{4, 19, 10, 20, 0}});
  for (const auto& c : casi) {
    SCOPED_TRACE(c.c.nome);
    const spinta_di_progetto d = calcola_progetto(strati, c.c);
    EXPECT_EQ(d.strati.strati[0].ka, static_cast<float>(c.ka));
    const double z0 = 2 * c.c_d / (19 * std::sqrt(c.ka));
    const double z0_azioni = 2 * double{static_cast<float>(c.c_d / c.g1)} / (19 * std::sqrt(c.ka));
    const struct {
      const spinta_per_via& v;
      double z0;
    } vie[] = {{d.effetti, z0}, {d.azioni, z0_azioni}};
    for (const auto& v : vie) {
      ASSERT_TRUE(v.v.parti.strati[0].statica.parte.fessura);
      EXPECT_NEAR(v.v.parti.strati[0].statica.parte.z0, v.z0, 1e-5);
      const double h = 4 - v.z0;
      EXPECT_NEAR(v.v.parti.sovraccarico.spinta, 0, 1e-12);
      EXPECT_NEAR(v.v.spinta, c.g1 * 0.5 * c.ka * 19 * h * h, tolleranza);
      ASSERT_TRUE(v.v.altezza.has_value());
      EXPECT_NEAR(*v.v.altezza, h / 3, 1e-5);
    }
  }
  EXPECT_NEAR(2 * 10 / (19 * std::sqrt(ka20)), 1.504, 5e-4);
  EXPECT_NEAR(2 * 10 / 1.3 / (19 * std::sqrt(ka20)), 1.157, 5e-4);
  EXPECT_NEAR(2 * 8 / (19 * std::sqrt(ka20d)), 1.123, 5e-4);
}

TEST(CalcolaProgetto, UndrainedLayerTakesGammaCu) {
  // phi 0, c 20, gamma 18, H 4: ka0 = tan^2(0.785) in every combination,
  // z0 = 2 cu / (gamma sqrt ka0): 2.2240 with cu 20 in M1, 1.5886 with
  // cu / 1.4 in M2 (1.25 would give 1.7792). S_d = gamma_G1 ka0 gamma
  // (H - z0)^2 / 2 on the effects; on the actions cu / gamma_G1 in z0, 1.7108
  // in A1+M1.
  const double z0 = 40 / (18 * std::sqrt(ka0));
  const double z0d = 2 * double{20.0f / 1.4f} / (18 * std::sqrt(ka0));
  const double z0_azioni = 2 * double{static_cast<float>(20 / 1.3)} / (18 * std::sqrt(ka0));
  const struct {
    const combinazione_muro& c;
    double g1, z0, z0_azioni;
  } casi[] = {{a1m1, 1.3, z0, z0_azioni}, {a2m2, 1.0, z0d, z0d}};
  const stratigrafia strati = immessa(0, {{4, 18, 20, 0, 0}});
  for (const auto& c : casi) {
    SCOPED_TRACE(c.c.nome);
    const spinta_di_progetto d = calcola_progetto(strati, c.c);
    EXPECT_EQ(d.strati.strati[0].ka, static_cast<float>(ka0));
    EXPECT_NEAR(d.effetti.parti.strati[0].statica.parte.z0, c.z0, 1e-5);
    EXPECT_NEAR(d.effetti.spinta, c.g1 * 0.5 * ka0 * 18 * (4 - c.z0) * (4 - c.z0), tolleranza);
    EXPECT_NEAR(d.azioni.parti.strati[0].statica.parte.z0, c.z0_azioni, 1e-5);
    EXPECT_NEAR(d.azioni.spinta, c.g1 * 0.5 * ka0 * 18 * (4 - c.z0_azioni) * (4 - c.z0_azioni),
                tolleranza);
  }
  EXPECT_NEAR(z0_azioni, 1.7108, 5e-4);
}

TEST(CalcolaProgetto, WaterIsTheSameAndTakesGammaG1) {
  // 3 m dry sand (gamma 18, phi 30) over 5 m submerged sand (gamma 20, phi
  // 35), q 10. Water 10 * 5^2 / 2 = 125 at 5 / 3 whatever the soil's
  // strength. Soil: ka1 18 9 / 2 + 395 ka2; surcharge q (3 ka1 + 5 ka2).
  // Without cohesion the actions' way gives the same S_d and M_d, its
  // surcharge's part being gamma_Q / gamma_G1 that of the effects.
  const struct {
    const combinazione_muro& c;
    double ka1, ka2, g1, q;
  } casi[] = {{a1m1, ka30, ka35, 1.3, 1.5}, {a2m2, ka30d, ka35d, 1.0, 1.3}};
  const stratigrafia strati = immessa(10, {{3, 18, 0, 30, 0}, {5, 20, 0, 35, 1}});
  for (const auto& c : casi) {
    SCOPED_TRACE(c.c.nome);
    const spinta_di_progetto d = calcola_progetto(strati, c.c);
    const double terreno = 0.5 * c.ka1 * 18 * 9 + 395 * c.ka2;
    const double sovraccarico = 10 * (3 * c.ka1 + 5 * c.ka2);
    // Moments: the water's 125 at 5 / 3; the soil's ka1 18 9 / 2 at 5 + 1,
    // 270 ka2 at 2.5 and 125 ka2 at 5 / 3; the surcharge's 3 q ka1 at 6.5
    // and 5 q ka2 at 2.5.
    const double m_terreno = 0.5 * c.ka1 * 18 * 9 * 6 + c.ka2 * (270 * 2.5 + 125 * 5.0 / 3);
    const double m_sovraccarico = 10 * c.ka1 * 3 * 6.5 + 10 * c.ka2 * 5 * 2.5;
    const double s_d = c.g1 * (terreno + 125) + c.q * sovraccarico;
    const double m_d = c.g1 * (m_terreno + 125 * 5.0 / 3) + c.q * m_sovraccarico;
    for (const spinta_per_via* v : {&d.effetti, &d.azioni}) {
      EXPECT_NEAR(v->parti.acqua.spinta, 125, 1e-9);
      EXPECT_NEAR(v->parti.acqua.momento, 125 * 5.0 / 3, 1e-9);
      EXPECT_NEAR(v->parti.terreno.spinta, terreno, tolleranza);
      EXPECT_NEAR(v->spinta, s_d, tolleranza);
      EXPECT_NEAR(v->momento, m_d, tolleranza);
    }
    EXPECT_NEAR(d.effetti.parti.sovraccarico.spinta, sovraccarico, tolleranza);
    EXPECT_NEAR(d.azioni.parti.sovraccarico.spinta, sovraccarico * c.q / c.g1, tolleranza);
  }
}

TEST(CalcolaProgetto, NoThrustNoHeight) {
  // c 5 over 2 m of weightless soil: the whole layer in tension either way.
  const spinta_di_progetto d = calcola_progetto(immessa(0, {{2, 0, 5, 30, 0}}), a1m1);
  for (const spinta_per_via* v : {&d.effetti, &d.azioni}) {
    EXPECT_EQ(v->spinta, 0);
    EXPECT_FALSE(v->altezza.has_value());
  }
  const spinta_di_progetto vuoto = calcola_progetto({}, a1m1);
  EXPECT_TRUE(vuoto.strati.strati.empty());
  EXPECT_TRUE(vuoto.strati_azioni.strati.empty());
}

// Every factor of M1 is 1: the design layers of A1+M1 are the
// characteristic layers with their stored results, and the parts of the
// thrust on the effects' way are the characteristic parts, to the last bit.
TEST(CalcolaProgetto, UnderM1TheStoredLayersAndTheirParts) {
  const stratigrafia s = muro_salvato();
  const parti_spinta p = calcola_parti(s);
  const spinta_di_progetto d = calcola_valori_di_progetto(s);
  ASSERT_EQ(d.strati.strati.size(), 3u);
  EXPECT_EQ(d.strati.strati[0].ka, 0.249705f);
  EXPECT_EQ(d.strati.strati[1].sa1, -4.001767f);
  EXPECT_EQ(d.effetti.parti.terreno.spinta, p.terreno.spinta);
  EXPECT_EQ(d.effetti.parti.sovraccarico.spinta, p.sovraccarico.spinta);
  EXPECT_EQ(d.effetti.parti.acqua.spinta, p.acqua.spinta);
  EXPECT_EQ(d.effetti.parti.totale.momento, p.totale.momento);
}

}  // namespace
