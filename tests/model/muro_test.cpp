#include "model/muro.h"

#include <gtest/gtest.h>

#include <limits>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

#include "tests/muro_prova.h"
#include "tests/strati_prova.h"

namespace {

constexpr float infinito = std::numeric_limits<float>::infinity();
constexpr float nan = std::numeric_limits<float>::quiet_NaN();

template <typename T>
T valore(std::variant<T, strati_insufficienti> v) {
  return std::get<T>(std::move(v));
}

TEST(IntervalloMuro, EachKeyOutOfItsRange) {
  using enum chiave_muro;
  using enum limite_muro;
  const struct {
    const char* nome;
    void (*cambia)(muro&);
    std::optional<fuori_intervallo<chiave_muro>> atteso;
  } casi[] = {
      {"the test wall", [](muro&) {}, std::nullopt},
      {"no toe", [](muro& m) { m.punta = 0; }, std::nullopt},
      {"a stem of constant thickness", [](muro& m) { m.spessore_testa = m.spessore_base; },
       std::nullopt},
      {"base at the ground in front, water at it",
       [](muro& m) {
         m.interramento = 0.0f;
         m.falda_valle = 0.0f;
       },
       std::nullopt},
      {"altezza 0", [](muro& m) { m.altezza = 0; }, {{altezza, non_positivo}}},
      {"altezza NaN", [](muro& m) { m.altezza = nan; }, {{altezza, non_finito}}},
      {"spessore_testa over spessore_base",
       [](muro& m) { m.spessore_testa = 0.61f; },
       {{spessore_testa, oltre_spessore_base}}},
      {"spessore_testa 0", [](muro& m) { m.spessore_testa = 0; }, {{spessore_testa, non_positivo}}},
      {"spessore_base -0.6, before its comparison with the top",
       [](muro& m) { m.spessore_base = -0.6f; },
       {{spessore_base, non_positivo}}},
      {"punta -0.1", [](muro& m) { m.punta = -0.1f; }, {{punta, negativo}}},
      {"tallone infinite", [](muro& m) { m.tallone = infinito; }, {{tallone, non_finito}}},
      {"spessore_fondazione 0",
       [](muro& m) { m.spessore_fondazione = 0; },
       {{spessore_fondazione, non_positivo}}},
      {"gamma_cls 0", [](muro& m) { m.gamma_cls = 0; }, {{gamma_cls, non_positivo}}},
      {"interramento -1", [](muro& m) { m.interramento = -1.0f; }, {{interramento, negativo}}},
      {"falda_valle infinite",
       [](muro& m) { m.falda_valle = infinito; },
       {{falda_valle, non_finito}}},
  };
  for (const auto& c : casi) {
    muro m = muro_di_prova();
    c.cambia(m);
    const auto trovato = fuori_intervallo_muro(m);
    ASSERT_EQ(trovato.has_value(), c.atteso.has_value()) << c.nome;
    if (!trovato) continue;
    EXPECT_EQ(trovato->chiave, c.atteso->chiave) << c.nome;
    EXPECT_EQ(trovato->limite, c.atteso->limite) << c.nome;
  }
}

TEST(IntervalloFondazione, EachKeyOutOfItsRange) {
  using enum chiave_fondazione;
  using enum limite_muro;
  const struct {
    const char* nome;
    void (*cambia)(fondazione&);
    std::optional<fuori_intervallo<chiave_fondazione>> atteso;
  } casi[] = {
      {"the test sand", [](fondazione&) {}, std::nullopt},
      {"undrained clay, delta by default",
       [](fondazione& f) {
         f.phi = 0;
         f.c = 40;
         f.attrito_base.reset();
       },
       std::nullopt},
      {"delta 0 under phi 30", [](fondazione& f) { f.attrito_base = 0.0f; }, std::nullopt},
      {"gamma 0", [](fondazione& f) { f.gamma = 0; }, {{gamma, non_positivo}}},
      {"gamma_saturo 10",
       [](fondazione& f) { f.gamma_saturo = 10.0f; },
       {{gamma_saturo, non_piu_pesante_acqua}}},
      {"c -1", [](fondazione& f) { f.c = -1; }, {{c, negativo}}},
      {"phi 90", [](fondazione& f) { f.phi = 90; }, {{phi, fuori_da_0_90}}},
      {"phi -1", [](fondazione& f) { f.phi = -1; }, {{phi, fuori_da_0_90}}},
      {"phi NaN", [](fondazione& f) { f.phi = nan; }, {{phi, non_finito}}},
      {"delta over phi",
       [](fondazione& f) { f.attrito_base = 30.5f; },
       {{attrito_base, oltre_phi}}},
      {"delta -1", [](fondazione& f) { f.attrito_base = -1.0f; }, {{attrito_base, negativo}}},
      {"adesione -5", [](fondazione& f) { f.adesione = -5; }, {{adesione, negativo}}},
  };
  for (const auto& c : casi) {
    fondazione f = sabbia_di_fondazione();
    c.cambia(f);
    const auto trovato = fuori_intervallo_fondazione(f);
    ASSERT_EQ(trovato.has_value(), c.atteso.has_value()) << c.nome;
    if (!trovato) continue;
    EXPECT_EQ(trovato->chiave, c.atteso->chiave) << c.nome;
    EXPECT_EQ(trovato->limite, c.atteso->limite) << c.nome;
  }
}

TEST(Muro, DefaultsAndDimensions) {
  muro m = muro_di_prova();
  EXPECT_EQ(m.gamma_cls, 25.0f);
  EXPECT_EQ(interramento_di(m), 0.6f);
  m.interramento = 1.5f;
  EXPECT_EQ(interramento_di(m), 1.5f);
  EXPECT_NEAR(larghezza_base(m), 3.8, 1e-6);
  EXPECT_EQ(altezza_dorso(m), 5.6f);
  fondazione f = sabbia_di_fondazione();
  f.attrito_base.reset();
  EXPECT_EQ(attrito_base_di(f), 30.0f);
  f.attrito_base = 20.0f;
  EXPECT_EQ(attrito_base_di(f), 20.0f);
  EXPECT_EQ(fondazione{}.adesione, 0.0f);
}

TEST(StratiFinoA, CutsTheCrossedLayerAndNoPieceThinnerThan1e6) {
  // Boundaries 1.2, 3.5, 6.5 (as floats: 1.2f, 3.5f, 6.5f).
  const std::vector<terreno> strati = terreno_di_prova(0, true).strati;
  const struct {
    const char* nome;
    float profondita;
    std::vector<float> potenze;
  } casi[] = {
      // 5.6 - 3.5 = 2.1, the part of the third layer above H.
      {"inside the third", 5.6f, {1.2f, 2.3f, 2.1f}},
      {"at a boundary", 3.5f, {1.2f, 2.3f}},
      // 3.5000005 as a float is 3.50000048: 4.8e-7 of the third is not made.
      {"4.8e-7 below a boundary", 3.5000005f, {1.2f, 2.3f}},
      // 3.4999995 as a float is 3.49999952: the second's rest below it,
      // 4.8e-7, is not made, so the second is whole.
      {"4.8e-7 above a boundary", 3.4999995f, {1.2f, 2.3f}},
      {"the whole set", 6.5f, {1.2f, 2.3f, 3.0f}},
      {"at the surface", 0.0f, {}},
      {"half a metre", 0.5f, {0.5f}},
  };
  for (const auto& c : casi) {
    const std::vector<terreno> tagliati = valore(strati_fino_a(strati, c.profondita));
    ASSERT_EQ(tagliati.size(), c.potenze.size()) << c.nome;
    for (std::size_t i = 0; i < tagliati.size(); ++i) {
      EXPECT_FLOAT_EQ(tagliati[i].potenza, c.potenze[i]) << c.nome << " " << i;
      EXPECT_EQ(tagliati[i].gamma, strati[i].gamma) << c.nome;
      EXPECT_EQ(tagliati[i].coesione, strati[i].coesione) << c.nome;
      EXPECT_EQ(tagliati[i].attrito, strati[i].attrito) << c.nome;
      EXPECT_EQ(tagliati[i].sotto_falda, strati[i].sotto_falda) << c.nome;
      EXPECT_EQ(tagliati[i].ka, 0.0f) << c.nome << ": the results are left to calcola";
    }
  }
}

TEST(StratiFinoA, RefusesLayersThatDoNotReachTheDepth) {
  const stratigrafia s = terreno_di_prova(10);
  const std::vector<terreno>& strati = s.strati;
  const auto corti = strati_fino_a(strati, 6.6f);
  ASSERT_TRUE(std::holds_alternative<strati_insufficienti>(corti));
  EXPECT_EQ(std::get<strati_insufficienti>(corti).profondita, 6.6f);
  EXPECT_EQ(std::get<strati_insufficienti>(corti).profondita_strati, 6.5f);
  // 4.8e-7 short of the depth: the piece missing is thinner than 1e-6.
  EXPECT_EQ(valore(strati_fino_a(strati, 6.5000005f)).size(), 3u);
  EXPECT_TRUE(std::holds_alternative<strati_insufficienti>(strati_fino_a({}, 1.0f)));

  muro alto = muro_di_prova();
  alto.altezza = 6.0f;  // H 6.6 below the layers' 6.5
  EXPECT_TRUE(std::holds_alternative<strati_insufficienti>(calcola_forze(alto, s)));
}

// The layers of a request with a wall: cut at H = 5.6 (the third layer's
// 2.1 m above it), computed again with the request's pi. Exact pi: ka of phi
// 35 = tan^2(27.5 deg) = 0.270990; at the bottom sv = 10 + 18 * 1.2 + 19 *
// 2.3 + 20.5 * 2.1 = 118.35 and sa = 0.270990 * 118.35 = 32.0717. With 3.14
// ka = 0.270668 and sa = 32.0336.
TEST(StratiAlDorso, CutAtHAndComputedWithTheRequestsPi) {
  const muro m = muro_di_prova();
  for (const auto& [pi, ka, sa] : {std::tuple{pi_greco::esatto, 0.270990, 32.0717},
                                   std::tuple{pi_greco::tre_e_quattordici, 0.270668, 32.0336}}) {
    const stratigrafia s = valore(strati_al_dorso(terreno_di_prova(10), m, pi));
    EXPECT_EQ(s.sovraccarico, 10.0f);
    ASSERT_EQ(s.strati.size(), 3u);
    EXPECT_NEAR(s.strati[2].potenza, 2.1, 1e-6);
    EXPECT_NEAR(s.strati[2].sv, 118.35, 1e-4);
    EXPECT_NEAR(s.strati[2].ka, ka, 1e-6);
    EXPECT_NEAR(s.strati[2].sa2, sa, 1e-4);
  }
  // Stored results that are wrong are not read: the inputs alone are.
  stratigrafia guasta = terreno_di_prova(10);
  for (terreno& t : guasta.strati) t.sv = t.ka = t.sa1 = t.sa2 = -1;
  EXPECT_NEAR(valore(strati_al_dorso(guasta, m, pi_greco::esatto)).strati[2].sa2, 32.0717, 1e-4);

  muro alto = m;
  alto.altezza = 6.0f;  // H 6.6 below the layers' 6.5
  const auto corti = strati_al_dorso(terreno_di_prova(10), alto, pi_greco::esatto);
  ASSERT_TRUE(std::holds_alternative<strati_insufficienti>(corti));
  EXPECT_EQ(std::get<strati_insufficienti>(corti).profondita, 6.6f);
  EXPECT_EQ(std::get<strati_insufficienti>(corti).profondita_strati, 6.5f);
}

// The layers' ka, with the program's 3.14: ka = tan^2(0.785 - phi 3.14 /
// 360): phi 28 0.360585, phi 24 0.421191 (sqrt 0.648993), phi 35 0.270668.
TEST(ForzeMuro, DryWallWeightsArmsAndThrust) {
  const forze_muro f = valore(calcola_forze(muro_di_prova(), terreno_di_prova(10)));
  // B = 0.8 + 0.6 + 2.4 = 3.8, H = 5.0 + 0.6 = 5.6.
  EXPECT_NEAR(f.larghezza, 3.8, 1e-6);
  EXPECT_EQ(f.altezza_dorso, 5.6f);
  const struct {
    const char* nome;
    const peso& p;
    double valore, x, y;
  } casi[] = {
      // 25 * 0.3 * 5, at 0.8 + 0.6 - 0.15, 0.6 + 5 / 2 above the base
      {"stem rectangle", f.fusto_rettangolo, 37.5, 1.25, 3.1},
      // 25 * 0.3 * 5 / 2, at 0.8 + 2 * 0.3 / 3, 0.6 + 5 / 3
      {"stem triangle", f.fusto_triangolo, 18.75, 1.0, 0.6 + 5.0 / 3.0},
      // 25 * 3.8 * 0.6, at 3.8 / 2, 0.3
      {"footing", f.fondazione, 57.0, 1.9, 0.3},
      // 2.4 * (1.2 * 18 + 2.3 * 19 + 1.5 * 20.5) = 2.4 * 96.05 at 0.8 + 0.6
      // + 1.2; its height, the layers' centroids 4.4, 2.65 and 0.75 above the
      // footing: 0.6 + (21.6 * 4.4 + 43.7 * 2.65 + 30.75 * 0.75) / 96.05 =
      // 0.6 + 233.9075 / 96.05 = 3.035268
      {"soil over the heel", f.terreno_sul_tallone, 230.52, 2.6, 3.035268},
      // 10 * 2.4 at the heel's middle, at the ground
      {"surcharge", f.sovraccarico, 24.0, 2.6, 5.6},
  };
  for (const auto& c : casi) {
    EXPECT_NEAR(c.p.valore, c.valore, 2e-5) << c.nome;
    EXPECT_NEAR(c.p.x, c.x, 1e-6) << c.nome;
    EXPECT_NEAR(c.p.y, c.y, 1e-6) << c.nome;
  }
  // 37.5 + 18.75 + 57 + 230.52; 46.875 + 18.75 + 108.3 + 599.352
  EXPECT_NEAR(somma_pesi(f), 343.77, 2e-5);
  EXPECT_NEAR(momento_pesi(f), 773.277, 1e-4);
  // The virtual back, the layers cut at 5.6 (the last 2.1 m thick), q 10:
  //   layer 1: 10 ka28 = 3.605851 to 31.6 ka28 = 11.394488, S 9.000203 at
  //     4.896154, M 44.06638;
  //   layer 2: 31.6 ka24 - 20 sqrt(ka24) = 0.329795 to 75.3 ka24 - 12.979851
  //     = 18.735856, S 21.925498 at 2.879928, M 63.14386;
  //   layer 3: 75.3 ka35 = 20.381316 to 118.35 ka35 = 32.033583, S 55.035644
  //     at 0.972192, M 53.50522.
  // S = 85.961345, M = 160.715463 about the base, the toe's level: y 1.869625.
  ASSERT_EQ(f.strati_dorso.strati.size(), 3u);
  EXPECT_FLOAT_EQ(f.strati_dorso.strati[2].potenza, 2.1f);
  EXPECT_EQ(f.strati_dorso.sovraccarico, 10.0f);
  EXPECT_NEAR(f.spinta.totale.spinta, 85.961345, 2e-4);
  EXPECT_NEAR(f.spinta.totale.momento, 160.715463, 4e-4);
  ASSERT_TRUE(f.spinta.totale.altezza.has_value());
  EXPECT_NEAR(*f.spinta.totale.altezza, 1.869625, 1e-5);
  // Dry: no uplift, and no water table below the base behind.
  EXPECT_EQ(f.sottospinta, 0.0);
  EXPECT_EQ(f.u_monte, 0.0);
  EXPECT_EQ(f.u_valle, 0.0);
  EXPECT_FALSE(f.falda_monte_sotto_base.has_value());
}

TEST(ForzeMuro, UpliftBehindAndInFront) {
  // The water table 3.5 m down behind: u_B = 10 (5.6 - 3.5) = 21 at the base.
  const struct {
    const char* nome;
    std::optional<float> falda_valle;
    double u_valle, sottospinta, x, momento;
  } casi[] = {
      // No water in front, a drained toe: the triangle U = 21 * 3.8 / 2 =
      // 39.9 at 2 * 3.8 / 3 = 2.533333; its moment 101.08.
      {"behind only", std::nullopt, 0.0, 39.9, 3.8 * 2.0 / 3.0, 101.08},
      // 0.3 m down in front, base 0.6 down: u_T = 10 (0.6 - 0.3) = 3; U =
      // (21 + 3) 3.8 / 2 = 45.6 at 3.8 (3 + 42) / (3 * 24) = 2.375; M 108.3.
      {"and 0.3 m down in front", 0.3f, 3.0, 45.6, 2.375, 108.3},
      // Below the base in front: u_T 0.
      {"and below the base in front", 1.0f, 0.0, 39.9, 3.8 * 2.0 / 3.0, 101.08},
  };
  for (const auto& c : casi) {
    muro m = muro_di_prova();
    m.falda_valle = c.falda_valle;
    const forze_muro f = valore(calcola_forze(m, terreno_di_prova(20, true)));
    EXPECT_NEAR(f.u_monte, 21.0, 1e-5) << c.nome;
    EXPECT_NEAR(f.u_valle, c.u_valle, 1e-5) << c.nome;
    EXPECT_NEAR(f.sottospinta, c.sottospinta, 5e-5) << c.nome;
    EXPECT_NEAR(f.x_sottospinta, c.x, 1e-6) << c.nome;
    EXPECT_NEAR(f.sottospinta * f.x_sottospinta, c.momento, 2e-4) << c.nome;
    EXPECT_EQ(f.falda_monte_sotto_base, 0.0) << c.nome;
    // The soil over the heel takes the layer's saturated gamma, 20.5 as
    // before, under the water table.
    EXPECT_NEAR(f.terreno_sul_tallone.valore, 230.52, 2e-5) << c.nome;
  }
}

TEST(ForzeMuro, NoUpliftWithBothWaterTablesBelowTheBase) {
  // A fourth layer under the water table from 6.5 down, 0.9 below H; the
  // water in front 1.0 down, 0.4 below the base.
  std::vector<terreno> ingressi = terreno_di_prova(10).strati;
  ingressi.push_back(calcolati(0, {{2.0f, 21, 0, 35, 1}})[0]);
  const stratigrafia strati = ricalcolata(ingressi, 10);
  muro m = muro_di_prova();
  m.falda_valle = 1.0f;
  const forze_muro f = valore(calcola_forze(m, strati));
  EXPECT_EQ(f.sottospinta, 0.0);
  EXPECT_EQ(f.u_monte, 0.0);
  EXPECT_EQ(f.u_valle, 0.0);
  ASSERT_TRUE(f.falda_monte_sotto_base.has_value());
  EXPECT_NEAR(*f.falda_monte_sotto_base, 0.9, 1e-6);
}

}  // namespace
