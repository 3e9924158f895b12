#include "model/verifiche_sismiche_muro.h"

#include <gtest/gtest.h>

#include <variant>

#include "tests/muro_prova.h"
#include "tests/strati_prova.h"

// The dry wall of tests/muro_prova.h under q 10 as Q, at the site ag 0.18,
// F0 2.4, C, T1, SLV, with psi2 0, worked by hand with 3.14 for every angle
// of the layers and of the base. The wall's dimensions are floats: the
// moments of its weights hold to 2e-4, the thrusts to 2e-5.
//
// kh = 0.38 * 1.4408 * 0.18 = 0.0985507, kv = 0.0492754; kh,rib = 0.57 *
// 0.259344 = 0.147826, kv,rib = 0.0739130 (tests/model/sito_test.cpp).
// Weights (tests/model/muro_test.cpp): 37.5 at x 1.25, y 3.1; 18.75 at 1.0,
// 2.266667; 57 at 1.9, 0.3; the soil over the heel 230.52 at 2.6, y = 0.6 +
// (30.75 * 0.75 + 43.7 * 2.65 + 21.6 * 4.4) / 96.05 = 3.035268. Sum W =
// 343.77, sum W x = 773.277, sum W y = 875.54. psi2 q = 0: the surcharge
// has neither weight nor inertia, and the thrust is that of q 0.
//
// Layers down to H = 5.6 under q 0: S = 67.204509, M = 105.618929 (layer 2
// cracked at its top). Mononobe-Okabe per layer, phi* = asin((1 - ka) / (1
// + ka)), theta = atan(kh / (1 + s kv)), K_AE = cos^2(phi* - theta) /
// (cos^2 theta [1 + sqrt(sin phi* sin(phi* - theta) / cos theta)]^2),
// sigma_AE = K_AE (1 + s kv) sigma_v - 2 c sqrt K_AE, the positive part:
//   s = +1: S_E = 87.149173, Delta S = 19.944663, M_E = 105.618929 +
//     19.944663 * 2.8 = 161.463986;
//   s = -1: S_E = 78.009073, Delta S = 10.804564, M_E = 135.871708.
// With kh,rib, kv,rib: s = +1 S_E 98.369756, M_E 192.881620; s = -1 S_E
// 84.725768, M_E 154.678454.
//
// Sliding and bearing (kh, kv), s = +1: H = 87.149173 + 0.0985507 * 343.77
// = 121.027954; N = 1.0492754 * 343.77 = 360.709391; x_R = (1.0492754 *
// 773.277 - 161.463986 - 0.0985507 * 875.54) / N = (811.380504 -
// 247.749086) / 360.709391 = 1.562564, e = 0.337436, B' = 3.125127.
//   Sliding: R_d = 360.709391 tan(30 * 3.14 / 180) / 1.0 = 360.709391 *
//   0.576996 = 208.128020: 1.719669.
//   Bearing (q' 11.4, gamma' 19, Nq 18.318834, Ngamma 19.985809): r = 1 -
//   121.027954 / 360.709391 = 0.664472, iq = 0.441524, igamma = 0.293380;
//   q_lim = 11.4 * 18.318834 * 0.441524 + 0.5 * 19 * 3.125127 * 19.985809 *
//   0.293380 = 266.283462, R_d = 266.283462 * 3.125127 / 1.2 = 693.474808:
//   1.922531.
// s = -1: H = 111.887855, N = 0.9507246 * 343.77 = 326.830609, x_R =
// (735.173496 - 222.156808) / 326.830609 = 1.569671, e 0.330329, B'
// 3.139343; sliding R_d 188.580085: 1.685438; bearing r 0.657658, iq
// 0.432514, q_lim 259.868690, R_d 679.847457: 2.080122.
// Overturning (kh,rib, kv,rib), no uplift: s = +1 E_d = 192.881620 +
// 0.147826 * 875.54 = 322.309269, R_d = 1.0739130 * 773.277 = 830.432255:
// 2.576508; s = -1 E_d 284.106103, R_d 716.121745: 2.520614.
//
// The stem at its base, z = 5.0, layers down to 5.0 under q 0: S 50.607135,
// M 70.375312; s = +1 S_E 66.324658, M_E = 70.375312 + 15.717523 * 2.5 =
// 109.669120; the stem's inertia 0.0985507 * 56.25 = 5.543478 at 37.5 *
// 2.5 + 18.75 * 5 / 3 = 125 kNm/m of W y: V = 71.868136, M = 109.669120 +
// 12.318841 = 121.987961. s = -1: S_E 58.790454, M_E 90.833610, V
// 64.333932, M 103.152450. The larger is s = +1's, both.

namespace {

forze_muro forze(const stratigrafia& s) {
  return std::get<forze_muro>(calcola_forze(muro_di_prova(), s));
}

dati_sismici del_sito(stato_limite stato = stato_limite::slv, float psi2 = 0) {
  sito s;
  s.ag = 0.18f;
  s.f0 = 2.4f;
  s.suolo = categoria_sottosuolo::c;
  s.topografia = categoria_topografica::t1;
  s.stato = stato;
  return {s, psi2, true};
}

verifiche_sismiche_muro verifiche(const forze_muro& f, natura_sovraccarico n,
                                  const dati_sismici& d) {
  const auto e =
      calcola_verifiche_sismiche_muro(f, muro_di_prova(), sabbia_di_fondazione(), n, d, 3.14);
  return std::get<verifiche_sismiche_muro>(e);
}

TEST(VerificheSismicheMuro, TheDryWallAtTheSiteByHand) {
  using enum giudizio;
  const verifiche_sismiche_muro v =
      verifiche(forze(terreno_di_prova(10)), natura_sovraccarico::variabile, del_sito());
  EXPECT_NEAR(v.muro.kh, 0.0985507, 1e-7);
  ASSERT_TRUE(v.ribaltamento.has_value());
  EXPECT_NEAR(v.ribaltamento->kh, 0.147826, 1e-6);
  EXPECT_EQ(v.sovraccarico, 0.0f);
  const struct {
    verso s;
    double spinta, momento, orizzontale, n, e, b, scorrimento, iq, q_lim, carico_limite;
    double e_d_rib, r_d_rib, ribaltamento;
  } attesi[] = {
      {verso::piu, 87.149173, 161.463986, 121.027954, 360.709391, 0.337436, 3.125127, 1.719669,
       0.441524, 266.283462, 1.922531, 322.309269, 830.432255, 2.576508},
      {verso::meno, 78.009073, 135.871708, 111.887855, 326.830609, 0.330329, 3.139343, 1.685438,
       0.432514, 259.868690, 2.080122, 284.106103, 716.121745, 2.520614},
  };
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const verso_sismico& s = v.versi[i];
    const auto& a = attesi[i];
    EXPECT_EQ(s.s, a.s);
    const auto& azioni = std::get<azioni_sismiche>(s.azioni);
    EXPECT_NEAR(azioni.spinta, a.spinta, 2e-5);
    EXPECT_NEAR(azioni.momento_spinta, a.momento, 5e-5);
    EXPECT_NEAR(azioni.orizzontale, a.orizzontale, 2e-5);
    // psi2 0: the variable surcharge has no inertia and never weighs.
    ASSERT_EQ(azioni.carichi.size(), 5u);
    EXPECT_EQ(azioni.carichi[4].peso, 0.0);
    EXPECT_FALSE(azioni.carichi[4].pesa);

    const auto& sc = std::get<scorrimento_sismico>(s.scorrimento);
    EXPECT_NEAR(sc.risultante.n, a.n, 2e-5);
    EXPECT_NEAR(sc.risultante.e, a.e, 2e-6);
    EXPECT_NEAR(sc.risultante.larghezza_efficace, a.b, 4e-6);
    EXPECT_EQ(sc.verifica.e_d, azioni.orizzontale);
    ASSERT_TRUE(sc.verifica.rapporto.has_value());
    EXPECT_NEAR(*sc.verifica.rapporto, a.scorrimento, 2e-6);
    EXPECT_EQ(sc.verifica.esito, soddisfatta);

    const auto& cl = std::get<carico_limite_sismico>(s.carico_limite);
    EXPECT_EQ(cl.verifica.e_d, cl.risultante.n);
    EXPECT_NEAR(cl.dati.q, 11.4, 1e-5);
    EXPECT_EQ(cl.dati.gamma, 19.0);
    ASSERT_TRUE(cl.resistenza.has_value());
    EXPECT_NEAR(cl.resistenza->iq, a.iq, 2e-6);
    EXPECT_NEAR(cl.resistenza->q_lim, a.q_lim, 2e-4);
    ASSERT_TRUE(cl.verifica.rapporto.has_value());
    EXPECT_NEAR(*cl.verifica.rapporto, a.carico_limite, 2e-6);

    const auto& rib = std::get<ribaltamento_sismico>(s.ribaltamento);
    EXPECT_NEAR(rib.azioni.k.kh, 0.147826, 1e-6);
    EXPECT_NEAR(rib.verifica.e_d, a.e_d_rib, 2e-4);
    EXPECT_NEAR(rib.verifica.r_d, a.r_d_rib, 2e-4);
    ASSERT_TRUE(rib.verifica.rapporto.has_value());
    EXPECT_NEAR(*rib.verifica.rapporto, a.ribaltamento, 2e-6);
  }
  EXPECT_EQ(verso_che_governa(v, verifica::scorrimento), verso::meno);
  EXPECT_EQ(verso_che_governa(v, verifica::carico_limite), verso::piu);
  EXPECT_EQ(verso_che_governa(v, verifica::ribaltamento), verso::meno);
}

TEST(VerificheSismicheMuro, TheStemInEachDirection) {
  const verifiche_sismiche_muro v =
      verifiche(forze(terreno_di_prova(10)), natura_sovraccarico::variabile, del_sito());
  // 0.5, 1.0, ..., 4.5 and the base 5.0
  ASSERT_EQ(v.fusto.size(), 10u);
  EXPECT_EQ(v.fusto[0].z, 0.5f);
  const sezione_fusto_sismica& base = v.fusto.back();
  EXPECT_EQ(base.z, 5.0f);
  const auto& piu = std::get<sezione>(base.versi[0]);
  const auto& meno = std::get<sezione>(base.versi[1]);
  EXPECT_NEAR(piu.taglio, 71.868136, 2e-5);
  EXPECT_NEAR(piu.momento, 121.987961, 5e-5);
  EXPECT_NEAR(meno.taglio, 64.333932, 2e-5);
  EXPECT_NEAR(meno.momento, 103.152450, 5e-5);
  EXPECT_EQ(base.taglio_maggiore, verso::piu);
  EXPECT_EQ(base.momento_maggiore, verso::piu);
  // At 0.5 m, in layer 1 (ka28 = tan^2(0.785 - 0.244222) = 0.360585): S =
  // 0.360585 * 18 * 0.25 / 2 = 0.811316, M = S * 0.5 / 3 = 0.135219; s = +1
  // S_E 0.996625, M_E = 0.135219 + 0.185309 * 0.25 = 0.181547; the stem's
  // rectangle 3.75 at 0.25 and triangle 25 * 0.03 * 0.5 / 2 = 0.1875 at
  // 0.5 / 3 above the section: V = 0.996625 + 0.0985507 * 3.9375 =
  // 1.384669, M = 0.181547 + 0.0985507 * 0.96875 = 0.277018.
  const auto& sopra = std::get<sezione>(v.fusto[0].versi[0]);
  EXPECT_NEAR(sopra.taglio, 1.384669, 2e-6);
  EXPECT_NEAR(sopra.momento, 0.277018, 2e-6);
}

// A surcharge's nature: Q enters the thrust as psi2 q and its inertia as kh
// psi2 q tallone, never as a weight; G2 in full, a weight with both
// inertias.
TEST(VerificheSismicheMuro, TheSurchargeOverTheHeelByItsNature) {
  const forze_muro f = forze(terreno_di_prova(10));
  const double kh = 0.0985507, kv = 0.0492754;
  {
    const verifiche_sismiche_muro v =
        verifiche(f, natura_sovraccarico::variabile, del_sito(stato_limite::slv, 0.3f));
    EXPECT_NEAR(v.sovraccarico, 3.0, 1e-6);
    const auto& a = std::get<azioni_sismiche>(v.versi[0].azioni);
    const inerzia_carico& q = a.carichi[4];
    EXPECT_EQ(q.carico, carico_sismico::sovraccarico);
    EXPECT_NEAR(q.peso, 0.3 * 10 * 2.4, 1e-6);
    EXPECT_NEAR(q.orizzontale, kh * 7.2, 1e-6);
    EXPECT_NEAR(q.y, 5.6, 1e-6);
    EXPECT_EQ(q.verticale, 0.0);
    // N: the weights alone, 1.0492754 * 343.77.
    EXPECT_NEAR(a.pesi, 360.709391, 2e-5);
  }
  {
    // psi2 is not applied to a permanent surcharge.
    const verifiche_sismiche_muro v =
        verifiche(f, natura_sovraccarico::permanente, del_sito(stato_limite::slv, 0.3f));
    EXPECT_EQ(v.sovraccarico, 10.0f);
    const auto& a = std::get<azioni_sismiche>(v.versi[1].azioni);
    const inerzia_carico& q = a.carichi[4];
    EXPECT_NEAR(q.peso, 24.0, 1e-6);
    EXPECT_TRUE(q.pesa);
    EXPECT_NEAR(q.verticale, -kv * 24.0, 1e-6);
    EXPECT_NEAR(q.orizzontale, kh * 24.0, 1e-6);
    // N = 0.9507246 * (343.77 + 24) = 349.648000; sum W x gains 24 * 2.6:
    // 0.9507246 * 835.677 = 794.498714.
    EXPECT_NEAR(a.pesi, 349.648000, 2e-5);
    EXPECT_NEAR(a.momento_pesi, 794.498714, 2e-4);
  }
}

TEST(VerificheSismicheMuro, NotMadeAtTheSld) {
  const auto e = calcola_verifiche_sismiche_muro(
      forze(terreno_di_prova(10)), muro_di_prova(), sabbia_di_fondazione(),
      natura_sovraccarico::variabile, del_sito(stato_limite::sld), 3.14);
  EXPECT_TRUE(std::holds_alternative<verifiche_sismiche_non_fatte>(e));
}

TEST(VerificheSismicheMuro, ADirectionWithoutEquilibrium) {
  // kh 0.4, kv 0.2 given: s = -1 has tan theta = 0.4 / 0.8, theta 26.57
  // degrees, above layer 2's phi* (24 degrees): no equilibrium there; s = +1
  // has theta = atan(0.4 / 1.2) = 18.43 degrees, under every phi*. No kh,rib:
  // overturning cannot be made in either direction.
  coefficienti_del_progettista k;
  k.muro = {0.4f, 0.2f, true};
  const dati_sismici d{k, 0, true};
  const verifiche_sismiche_muro v =
      verifiche(forze(terreno_di_prova(10)), natura_sovraccarico::variabile, d);
  EXPECT_TRUE(std::holds_alternative<scorrimento_sismico>(v.versi[0].scorrimento));
  EXPECT_TRUE(std::holds_alternative<carico_limite_sismico>(v.versi[0].carico_limite));
  for (const auto* n : {&std::get<non_verificabile>(v.versi[1].scorrimento),
                        &std::get<non_verificabile>(v.versi[1].carico_limite)}) {
    EXPECT_EQ(n->motivo, motivo_non_verificabile::nessun_equilibrio);
    EXPECT_EQ(n->strato.strato, 2);
    EXPECT_NEAR(n->strato.theta, 26.565051, 1e-5);
    EXPECT_LT(n->strato.phi_star, n->strato.theta);
  }
  for (const verso_sismico& s : v.versi)
    EXPECT_EQ(std::get<non_verificabile>(s.ribaltamento).motivo,
              motivo_non_verificabile::kh_ribaltamento_mancante);
  EXPECT_EQ(verso_che_governa(v, verifica::scorrimento), verso::piu);
  EXPECT_EQ(verso_che_governa(v, verifica::ribaltamento), std::nullopt);
  // The stem's sections below layer 1 have no equilibrium for s = -1 either.
  EXPECT_TRUE(std::holds_alternative<sezione>(v.fusto[0].versi[1]));
  EXPECT_TRUE(std::holds_alternative<non_verificabile>(v.fusto.back().versi[1]));
  EXPECT_EQ(v.fusto.back().momento_maggiore, verso::piu);
}

TEST(VerificheSismicheMuro, AnUndrainedRetainedLayer) {
  // Layer 2 with phi 0: no K_AE in any case, every check of both directions
  // not verifiable; the stem's sections in layer 1 still are.
  const stratigrafia s =
      immessa(10, {{1.2f, 18, 0, 28, 0}, {2.3f, 19, 30, 0, 0}, {3.0f, 20.5f, 0, 35, 0}});
  const verifiche_sismiche_muro v = verifiche(forze(s), natura_sovraccarico::variabile, del_sito());
  for (const verso_sismico& d : v.versi) {
    EXPECT_EQ(std::get<non_verificabile>(d.scorrimento).motivo,
              motivo_non_verificabile::strato_non_drenato);
    EXPECT_EQ(std::get<non_verificabile>(d.carico_limite).strato.strato, 2);
    EXPECT_EQ(std::get<non_verificabile>(d.ribaltamento).motivo,
              motivo_non_verificabile::strato_non_drenato);
  }
  EXPECT_TRUE(std::holds_alternative<sezione>(v.fusto[1].versi[0]));           // z 1.0
  EXPECT_TRUE(std::holds_alternative<non_verificabile>(v.fusto[2].versi[0]));  // z 1.5
}

TEST(VerificheSismicheMuro, AnUndrainedFoundationSoil) {
  // phi 0, cu 40 under the dry wall: the loads as for the sand (no uplift to
  // leave out). Sliding R_d = B' cu / 1.0: s = +1 3.125127 * 40 = 125.005100
  // / 121.027954 = 1.032861; s = -1 3.139343 * 40 = 125.573719 / 111.887855
  // = 1.122318. Bearing by total stresses, q 11.4: ic = (1 + sqrt(1 - H /
  // (B' cu))) / 2, q_lim = 5.14 * 40 ic + 11.4, R_d = q_lim B' / 1.2: s = +1
  // ic 0.589185, q_lim 132.536438, R_d 345.161057: 0.956895, not satisfied;
  // s = -1 ic 0.665066, q_lim 148.137500, R_d 387.545350: 1.185768.
  fondazione argilla = sabbia_di_fondazione();
  argilla.phi = 0;
  argilla.c = 40;
  argilla.attrito_base.reset();
  const auto e =
      calcola_verifiche_sismiche_muro(forze(terreno_di_prova(10)), muro_di_prova(), argilla,
                                      natura_sovraccarico::variabile, del_sito(), 3.14);
  const auto& v = std::get<verifiche_sismiche_muro>(e);
  const double scorrimento[] = {1.032861, 1.122318};
  const double ic[] = {0.589185, 0.665066};
  const double carico_limite[] = {0.956895, 1.185768};
  const giudizio esiti[] = {giudizio::non_soddisfatta, giudizio::soddisfatta};
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const auto& sc = std::get<scorrimento_sismico>(v.versi[i].scorrimento);
    ASSERT_TRUE(sc.verifica.rapporto.has_value());
    EXPECT_NEAR(*sc.verifica.rapporto, scorrimento[i], 2e-6);
    const auto& cl = std::get<carico_limite_sismico>(v.versi[i].carico_limite);
    ASSERT_TRUE(cl.resistenza.has_value());
    EXPECT_NEAR(cl.resistenza->ic, ic[i], 1e-5);
    ASSERT_TRUE(cl.verifica.rapporto.has_value());
    EXPECT_NEAR(*cl.verifica.rapporto, carico_limite[i], 2e-5);
    EXPECT_EQ(cl.verifica.esito, esiti[i]);
  }
  EXPECT_EQ(verso_che_governa(v, verifica::carico_limite), verso::piu);
}

TEST(VerificheSismicheMuro, TheUpliftWithFactorOne) {
  // The water table behind 3.5 m down, q 20: U = 39.9 at 2.533333 from the
  // toe (tests/model/verifiche_muro_test.cpp), M_U = 101.08. It comes off
  // the weights in N and adds its moment to the overturning E_d, with 1.
  const verifiche_sismiche_muro v =
      verifiche(forze(terreno_di_prova(20, true)), natura_sovraccarico::variabile, del_sito());
  // s = +1: sum (1 + kv) W = 1.0492754 * 343.77 = 360.709391.
  const auto& a = std::get<azioni_sismiche>(v.versi[0].azioni);
  EXPECT_NEAR(a.pesi, 360.709391, 2e-5);
  const auto& sc = std::get<scorrimento_sismico>(v.versi[0].scorrimento);
  EXPECT_NEAR(sc.risultante.n, 360.709391 - 39.9, 2e-5);
  // E_d = M_E + sum kh,rib W y + M_U, kh,rib 0.147826 and sum W y 875.54.
  const auto& rib = std::get<ribaltamento_sismico>(v.versi[0].ribaltamento);
  EXPECT_NEAR(rib.verifica.e_d - rib.azioni.momento_spinta - 0.147826 * 875.54, 101.08, 5e-4);
}

}  // namespace
