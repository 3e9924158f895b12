// The report's section on the wall's static checks, its CSV lines and its
// warnings, on the wall of tests/muro_prova.h. The figures are worked by hand
// with the program's 3.14 (tests/model/verifiche_muro_test.cpp and
// carico_limite_test.cpp hold the longer working); the report must print
// them to its digits.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "console/comandi_comuni.h"
#include "console/sezioni_relazione.h"
#include "model/lavoro.h"
#include "model/muro.h"
#include "model/progetto.h"
#include "numeri/testo.h"
#include "relazione/relazione.h"
#include "tests/canali_prova.h"
#include "tests/muro_prova.h"
#include "tests/strati_prova.h"

namespace {

// A request with the wall, its layers cut at H as the job's mapping cuts
// them.
lavoro con_muro(const muro& m, const fondazione& f, const stratigrafia& s,
                natura_carico n = natura_carico::variabile,
                pi_greco pi = pi_greco::tre_e_quattordici) {
  lavoro l = lavoro_di({}, std::get<stratigrafia>(strati_al_dorso(s, m, pi)));
  l.muro = muro_del_lavoro{m, f};
  l.natura_sovraccarico = n;
  l.calcolo.pi = pi;
  return l;
}

lavoro muro_asciutto(natura_carico n = natura_carico::variabile) {
  return con_muro(muro_di_prova(), sabbia_di_fondazione(), terreno_di_prova(10), n);
}

// The text with every run of blanks made one blank, so that a table's row
// reads as its cells in order.
std::string compatto(const std::string& testo) {
  std::string r;
  for (const char c : testo)
    if (c != ' ' || r.empty() || r.back() != ' ') r += c;
  return r;
}

// The section of the wall in the report of l.
std::string sezione_del_muro(const lavoro& l) {
  const std::string t = relazione_in_testo(l).testo;
  const std::size_t inizio = t.find("Verifiche del muro (NTC 2018)\n");
  EXPECT_NE(inizio, std::string::npos);
  return compatto(t.substr(inizio, t.find("Codice di calcolo") - inizio));
}

void contiene(const std::string& testo, const std::vector<std::string>& righe) {
  for (const std::string& r : righe) EXPECT_NE(testo.find("\n" + r + "\n"), std::string::npos) << r;
}

// Dry wall, q 10 as Q. Weights: stem 25 * 0.3 * 5 = 37.5 at 0.8 + 0.6 -
// 0.15 = 1.25; 25 * 0.3 * 5 / 2 = 18.75 at 0.8 + 0.2 = 1.0; footing 25 *
// 3.8 * 0.6 = 57 at 1.9; soil 2.4 (18 * 1.2 + 19 * 2.3 + 20.5 * 1.5) =
// 230.52 at 2.6, 599.352; the surcharge 24 at 2.6, with 0 in the checks.
// S = 85.961345, M = 160.715463 (1.870 up); S_d 115.501116 and 219.949409
// (1.904) on the effects, 124.645537 and 249.854896 (2.005) on the actions.
// Sliding R_d = 343.77 tan(30 3.14 / 180) / 1.1 = 180.321866; overturning
// R_d = 773.277 / 1.15 = 672.414783. The actions' way governs both: the
// cohesion of layer 2 is taken as favourable with 1.3 on the effects.
TEST(SezioneMuro, TheDryWallEveryFigure) {
  const documento d = relazione_in_testo(muro_asciutto());
  EXPECT_TRUE(d.avvisi.empty());
  // The closing section names the analysis.
  EXPECT_NE(d.testo.find("\n- verifiche agli stati limite ultimi del muro a mensola "
                         "(A1+M1+R3): scorrimento,"),
            std::string::npos);
  const std::string t = sezione_del_muro(muro_asciutto());
  contiene(t, {
                  "Larghezza della base B: 3.800 m",
                  "Altezza del dorso virtuale H: 5.600 m",
                  "Falda a valle: assente: la punta è presa drenata",
                  "fusto, rettangolo 37.50 1.250 46.88 1.00 37.50 46.88",
                  "fusto, triangolo 18.75 1.000 18.75 1.00 18.75 18.75",
                  "fondazione 57.00 1.900 108.30 1.00 57.00 108.30",
                  "terreno sul tallone 230.52 2.600 599.35 1.00 230.52 599.35",
                  "sovraccarico sul tallone (Q) 24.00 2.600 62.40 0.00 0.00 0.00",
                  "sottospinta U (verso l'alto) 0.00 - 0.00 1.30 0.00 0.00",
                  "spinta S sul dorso virtuale 85.96 1.870 160.72 - - -",
                  "S_d, via sugli effetti - 1.904 - - 115.50 219.95",
                  "S_d, via sulle azioni - 2.005 - - 124.65 249.85",
                  "ΣW = 343.77 kN/m, ΣW·x = 773.28 kN·m/m (pesi del muro e del terreno sul "
                  "tallone)",
                  "scorrimento sugli effetti 115.50 180.32 kN/m 1.561 soddisfatta",
                  "scorrimento sulle azioni 124.65 180.32 kN/m 1.447 soddisfatta sì",
                  "ribaltamento sugli effetti 219.95 672.41 kN·m/m 3.057 soddisfatta",
                  "ribaltamento sulle azioni 249.85 672.41 kN·m/m 2.691 soddisfatta sì",
                  // x_R = (773.277 - 219.949409) / 343.77 = 1.609587; by the
                  // actions (773.277 - 249.854896) / 343.77 = 1.522594.
                  "- via sugli effetti: N_d = 343.77 kN/m, e = 0.290 m, B' = 3.219 m",
                  "- via sulle azioni: N_d = 343.77 kN/m, e = 0.377 m, B' = 3.045 m",
                  // N = 367.77, N x_R = 773.277 + 62.4 - 160.715463, x_R =
                  // 1.835282, e = 0.064718.
                  "N = ΣW + q·tallone − U: 367.77 kN/m",
                  "x_R dalla punta: 1.835 m",
                  "e = B/2 − x_R: 0.065 m (verso la punta)",
                  "B/6: 0.633 m",
                  "Posizione: nel terzo medio (|e| ≤ B/6)",
                  // The footing under 1.3 weights, 1.5 surcharge and the
                  // actions' thrust: N_d 482.901, e 0.141865.
                  "N_d = 482.90 kN/m, e = 0.142 m;",
                  "pressione di contatto da 155.54 kPa a x = 0.000 m a 98.61 kPa a x = 3.800 m",
                  "punta 104.04 42.26 M_d > 0 tende le fibre inferiori",
                  "tallone 102.66 140.45 M_d > 0 tende le fibre superiori",
                  // The four bearing cases: N_d, H_d = S_d, e, B', R_d and
                  // the ratio; the fourth the smallest.
                  "1 sugli effetti (a) sfavorevoli 482.90 115.50 0.080 3.640 1105.70 2.290 "
                  "soddisfatta",
                  "2 sugli effetti (b) favorevoli 343.77 115.50 0.290 3.219 623.20 1.813 "
                  "soddisfatta",
                  "3 sulle azioni (a) sfavorevoli 482.90 124.65 0.142 3.516 973.36 2.016 "
                  "soddisfatta",
                  "4 sulle azioni (b) favorevoli 343.77 124.65 0.377 3.045 510.26 1.484 "
                  "soddisfatta sì",
                  // q' = 19 * 0.6 = 11.4, gamma' 19 (no water); Nq at phi 30
                  // with 3.14 = 18.318834; case 4: iq 0.406299, q_lim
                  // 234.585980.
                  "4 11.40 19.00 18.319 30.015 19.986 0.4063 0.3720 0.2590 234.59",
                  "Governa il caso 4 (via sulle azioni, (b) favorevoli): soddisfatta, R_d/E_d "
                  "= 1.484.",
                  // 96.781579 (1 +- 6 * 0.064718 / 3.8)
                  "σ_max = 106.67 kPa, σ_min = 86.89 kPa,",
                  "lineari sull'intera base: σ = N/B·(1 ± 6e/B).",
                  "- Gli angoli sono convertiti con π = 3.14.",
              });
  EXPECT_NE(t.find("La stabilità globale (A2+M2+R2, §6.5.3.1.1) non è verificata"),
            std::string::npos);
  EXPECT_NE(t.find("Il terreno a valle della punta, la sua resistenza passiva, il terreno sopra"),
            std::string::npos);
}

// The stem's rows against the design thrust of the layers cut at each
// depth, written out by hand: the crossed layer's piece is the depth less
// its top, the float 1.2 or 3.5.
TEST(SezioneMuro, TheStemTableFromTheLayersCutAtEachDepth) {
  const std::string t = sezione_del_muro(muro_asciutto());
  for (int k = 1; k <= 10; ++k) {
    const float z = static_cast<float>(0.5 * k);
    std::vector<strato_prova> sopra;
    if (z <= 1.2f)
      sopra = {{z, 18, 0, 28, 0}};
    else if (z <= 3.5f)
      sopra = {{1.2f, 18, 0, 28, 0}, {static_cast<float>(double{z} - double{1.2f}), 19, 10, 24, 0}};
    else
      sopra = {{1.2f, 18, 0, 28, 0}, {2.3f, 19, 10, 24, 0}, {z - 3.5f, 20.5f, 0, 35, 0}};
    const spinta_di_progetto d = calcola_valori_di_progetto(immessa(10, sopra));
    contiene(
        t, {in_decimali(z, 3) + " " + in_decimali(std::max(d.effetti.spinta, d.azioni.spinta), 2) +
            " " + in_decimali(std::max(d.effetti.momento, d.azioni.momento), 2)});
  }
  // Two of them by hand (tests/model/verifiche_muro_test.cpp).
  contiene(t, {"1.000 9.63 4.11", "5.000 100.63 182.40"});
}

// Only the favourable factor of the surcharge over the heel changes, 0.8
// for G2 against 0 for Q: N_d = 343.77 + 19.2 = 362.97, R_d = 190.393076
// (1.648, 1.527); overturning (773.277 + 49.92) / 1.15 = 715.823478 (3.254,
// 2.865). The footing takes 1.5 for both.
TEST(SezioneMuro, PermanentAgainstVariableSurcharge) {
  const std::string g2 = sezione_del_muro(muro_asciutto(natura_carico::permanente));
  const std::string q = sezione_del_muro(muro_asciutto(natura_carico::variabile));
  contiene(g2, {"sovraccarico sul tallone (G2) 24.00 2.600 62.40 0.80 19.20 49.92",
                "scorrimento sugli effetti 115.50 190.39 kN/m 1.648 soddisfatta",
                "scorrimento sulle azioni 124.65 190.39 kN/m 1.527 soddisfatta sì",
                "ribaltamento sugli effetti 219.95 715.82 kN·m/m 3.254 soddisfatta",
                "ribaltamento sulle azioni 249.85 715.82 kN·m/m 2.865 soddisfatta sì",
                "punta 104.04 42.26 M_d > 0 tende le fibre inferiori",
                "tallone 102.66 140.45 M_d > 0 tende le fibre superiori"});
  contiene(q, {"punta 104.04 42.26 M_d > 0 tende le fibre inferiori"});
  EXPECT_EQ(q.find("1.648"), std::string::npos);
}

// The water table behind at 3.5 m (layer 3 under it, gamma_sat 20.5) and q
// 20: u_B = 10 * 2.1 = 21 at the base, U = 21 * 3.8 / 2 = 39.9 at 3.8 * 2 /
// 3 = 2.533 from the toe, 101.08. N_d = 343.77 - 1.3 * 39.9 = 291.9, R_d =
// 291.9 * 0.576996 / 1.1 = 153.113863: / 165.955093 = 0.923, / 175.099513 =
// 0.874, failed and reported, the report written all the same. With water in
// front 0.3 m below the ground there, u_T = 10 * 0.3 = 3: U = 24 * 1.9 =
// 45.6 at 3.8 (3 + 42) / 72 = 2.375, 108.3; N_d = 284.49, R_d = 149.227005:
// 0.899, 0.852.
TEST(SezioneMuro, WaterBehindFailsSlidingWithAWarning) {
  fondazione suolo = sabbia_di_fondazione();
  suolo.gamma_saturo = 20.0f;
  const lavoro l = con_muro(muro_di_prova(), suolo, terreno_di_prova(20, true));
  const std::string t = sezione_del_muro(l);
  contiene(t, {"sottospinta U (verso l'alto) 39.90 2.533 101.08 1.30 51.87 131.40",
               "scorrimento sugli effetti 165.96 153.11 kN/m 0.923 NON soddisfatta",
               "scorrimento sulle azioni 175.10 153.11 kN/m 0.874 NON soddisfatta sì"});
  const documento d = relazione_in_testo(l);
  ASSERT_FALSE(d.avvisi.empty());
  EXPECT_EQ(d.avvisi[0],
            "muro: verifica a scorrimento NON soddisfatta, R_d/E_d = 0.874 (via sulle azioni)");
  EXPECT_EQ(relazione_in_csv(l).avvisi, d.avvisi);

  muro davanti = muro_di_prova();
  davanti.falda_valle = 0.3f;
  const std::string v = sezione_del_muro(con_muro(davanti, suolo, terreno_di_prova(20, true)));
  contiene(v, {"Falda a valle: 0.300 m sotto il piano a valle",
               "sottospinta U (verso l'alto) 45.60 2.375 108.30 1.30 59.28 140.79",
               "scorrimento sugli effetti 165.96 149.23 kN/m 0.899 NON soddisfatta",
               "scorrimento sulle azioni 175.10 149.23 kN/m 0.852 NON soddisfatta sì"});
  // Without gamma_saturo the base under the water cannot be checked for
  // bearing: said in the report and warned of.
  const lavoro senza =
      con_muro(muro_di_prova(), sabbia_di_fondazione(), terreno_di_prova(20, true));
  EXPECT_NE(sezione_del_muro(senza).find("non verificabile: manca gamma_saturo di [fondazione]"),
            std::string::npos);
  const auto avvisi = relazione_in_testo(senza).avvisi;
  EXPECT_NE(std::find(avvisi.begin(), avvisi.end(),
                      "muro: verifica del carico limite non eseguita, manca gamma_saturo di "
                      "[fondazione]"),
            avvisi.end());
}

// A failed check is a result: delivered as a command delivers a report,
// the warning goes to standard error and the status is success.
TEST(SezioneMuro, AFailedCheckIsDeliveredWithAWarning) {
  fondazione suolo = sabbia_di_fondazione();
  suolo.gamma_saturo = 20.0f;
  const documento d =
      relazione_in_testo(con_muro(muro_di_prova(), suolo, terreno_di_prova(20, true)));
  canali_prova canali;
  contesto c = canali.con();
  avvisa(c, d.avvisi, "muro.toml");
  EXPECT_EQ(consegna(c, d.testo, std::nullopt), esito_riuscito);
  EXPECT_EQ(canali.uscita_scritta(), d.testo);
  EXPECT_EQ(canali.errori_scritti().rfind(
                "spinta: muro.toml: attenzione: muro: verifica a scorrimento NON soddisfatta, "
                "R_d/E_d = 0.874 (via sulle azioni)\n",
                0),
            0u)
      << canali.errori_scritti();
}

// phi 0, cu 40: R_d = B' cu / 1.1 with B' from the total vertical load.
// Effects: B' = 3.219173, R_d = 117.060845 (1.014); actions: B' = 3.045188,
// R_d = 110.734102 (0.888), failed.
TEST(SezioneMuro, UndrainedFoundationSlidesOnBPrimeTimesCu) {
  fondazione suolo = sabbia_di_fondazione();
  suolo.phi = 0;
  suolo.c = 40;
  suolo.attrito_base.reset();
  const lavoro l = con_muro(muro_di_prova(), suolo, terreno_di_prova(10));
  const std::string t = sezione_del_muro(l);
  contiene(t, {"Resistenza non drenata cu: 40.00 kPa",
               "scorrimento sugli effetti 115.50 117.06 kN/m 1.014 soddisfatta",
               "scorrimento sulle azioni 124.65 110.73 kN/m 0.888 NON soddisfatta sì"});
  EXPECT_NE(t.find("q_lim = (π + 2)·cu·ic + q'"), std::string::npos);
  // A total-stress analysis subtracts no uplift.
  EXPECT_NE(t.find("\ntallone 0.8 (G2) o 0 (Q); H_d = S_d.\n"), std::string::npos);
  EXPECT_NE(sezione_del_muro(muro_asciutto())
                .find("\ntallone 0.8 (G2) o 0 (Q); la sottospinta 1.3 in entrambi; H_d = S_d.\n"),
            std::string::npos);
  const auto avvisi = relazione_in_testo(l).avvisi;
  ASSERT_FALSE(avvisi.empty());
  EXPECT_EQ(avvisi[0],
            "muro: verifica a scorrimento NON soddisfatta, R_d/E_d = 0.888 (via sulle azioni)");
}

// Without cohesion the two ways give the same design thrust, 1.3 S(0) + 1.5
// S_q, and the same ratios; the cohesion of layer 2 makes the actions' way
// the larger thrust, and so the one that governs (TheDryWallEveryFigure).
TEST(SezioneMuro, TheWaysAgreeWithoutCohesion) {
  const stratigrafia s =
      immessa(10, {{1.2f, 18, 0, 28, 0}, {2.3f, 19, 0, 24, 0}, {3.0f, 20.5f, 0, 35, 0}});
  const std::string t = sezione_del_muro(con_muro(muro_di_prova(), sabbia_di_fondazione(), s));
  const auto rapporto = [&t](const std::string& inizio) {
    const std::size_t p = t.find("\n" + inizio + " ");
    EXPECT_NE(p, std::string::npos) << inizio;
    std::istringstream riga(t.substr(p + inizio.size() + 1, t.find('\n', p + 1) - p));
    std::string e_d, r_d, unita, r;
    riga >> e_d >> r_d >> unita >> r;
    return e_d + " " + r;
  };
  EXPECT_EQ(rapporto("scorrimento sugli effetti"), rapporto("scorrimento sulle azioni"));
  EXPECT_EQ(rapporto("ribaltamento sugli effetti"), rapporto("ribaltamento sulle azioni"));
}

// A heel of 0.9 (B 2.3): footing 25 * 2.3 * 0.6 = 34.5 at 1.15, soil 0.9 *
// 96.05 = 86.445 at 1.85, surcharge 9 at 1.85; the thrust on the same H as
// the dry wall's. N = 177.195 + 9 = 186.195, N x_R = 265.22325 + 16.65 -
// 160.715463 = 121.157787, x_R = 0.650704, e = 0.499296 beyond B / 6 =
// 0.383333: the triangle 3 x_R = 1.952 wide, 2 N / 1.952111 = 190.76 at the
// toe.
TEST(SezioneMuro, ContactPressuresBeyondTheMiddleThird) {
  muro m = muro_di_prova();
  m.tallone = 0.9f;
  const std::string t = sezione_del_muro(con_muro(m, sabbia_di_fondazione(), terreno_di_prova(10)));
  contiene(t,
           {"N = ΣW + q·tallone − U: 186.20 kN/m", "x_R dalla punta: 0.651 m",
            "e = B/2 − x_R: 0.499 m (verso la punta)", "B/6: 0.383 m",
            "Posizione: fuori dal terzo medio (|e| > B/6)", "σ_max = 190.76 kPa, σ_min = 0.00 kPa,",
            "su un triangolo largo 3·(B/2 − |e|) = 1.952 m: σ_max = 2N/(3·(B/2 − |e|))."});
}

// No toe and a heel of 0.3: the resultant falls behind the heel.
TEST(SezioneMuro, AResultantOutsideTheBase) {
  muro m = muro_di_prova();
  m.punta = 0;
  m.tallone = 0.3f;
  const lavoro l = con_muro(m, sabbia_di_fondazione(), terreno_di_prova(10));
  const std::string t = sezione_del_muro(l);
  EXPECT_NE(t.find("scorrimento sulle azioni 124.65 0.00 kN/m - risultante fuori dalla base"),
            std::string::npos)
      << t;
  EXPECT_NE(t.find("nessuna sezione: la risultante dei carichi di progetto è fuori dalla base."),
            std::string::npos);
  const std::vector<std::string> avvisi = relazione_in_testo(l).avvisi;
  const std::vector<std::string> attesi{
      "muro: verifica a scorrimento NON soddisfatta, risultante fuori dalla base (via sugli "
      "effetti)",
      "muro: verifica a ribaltamento NON soddisfatta, R_d/E_d = "};
  ASSERT_GE(avvisi.size(), 4u);
  EXPECT_EQ(avvisi[0], attesi[0]);
  EXPECT_EQ(avvisi[1].rfind(attesi[1], 0), 0u) << avvisi[1];
  EXPECT_EQ(avvisi[2].rfind("muro: verifica del carico limite NON soddisfatta, risultante fuori "
                            "dalla base (caso ",
                            0),
            0u)
      << avvisi[2];
  EXPECT_EQ(avvisi.back(),
            "muro: sezioni della fondazione non calcolate, la risultante dei carichi di progetto "
            "è fuori dalla base");
}

// The request's pi converts every angle: tan 30 with pi itself, 0.577350,
// gives R_d = 343.77 * 0.577350 / 1.1 = 180.432.
TEST(SezioneMuro, TheRequestsPi) {
  const lavoro l = con_muro(muro_di_prova(), sabbia_di_fondazione(), terreno_di_prova(10),
                            natura_carico::variabile, pi_greco::esatto);
  const std::string t = sezione_del_muro(l);
  EXPECT_NE(t.find(" 180.43 kN/m "), std::string::npos);
  EXPECT_NE(t.find("- Gli angoli sono convertiti con π esatto."), std::string::npos);
}

TEST(SezioneMuro, LayersThatStopAboveH) {
  lavoro l = lavoro_di({}, terreno_di_prova(10));
  muro alto = muro_di_prova();
  alto.altezza = 6.0f;  // H 6.6, the layers 6.5
  l.muro = muro_del_lavoro{alto, sabbia_di_fondazione()};
  const documento d = relazione_in_testo(l);
  EXPECT_NE(compatto(d.testo).find("Le verifiche non sono eseguite: gli strati arrivano a 6.500 m "
                                   "di profondità,\nmeno dell'altezza del dorso virtuale H = "
                                   "6.600 m."),
            std::string::npos);
  EXPECT_EQ(d.avvisi,
            std::vector<std::string>{
                "muro: verifiche non eseguite, gli strati arrivano a 6.5 m, meno di H = 6.6 m"});
}

// The CSV lines, each field under its column.
TEST(SezioneMuro, CsvLines) {
  const std::string csv = relazione_in_csv(muro_asciutto()).testo;
  std::vector<std::vector<std::string>> righe;
  std::istringstream in(csv);
  for (std::string r; std::getline(in, r);) {
    if (!r.empty() && r.back() == '\r') r.pop_back();
    std::vector<std::string> campi;
    std::istringstream c(r);
    for (std::string campo; std::getline(c, campo, ',');) campi.push_back(campo);
    if (!r.empty() && r.back() == ',') campi.emplace_back();
    righe.push_back(campi);
  }
  std::map<std::string, std::size_t> colonna;
  for (std::size_t k = 0; k < righe[0].size(); ++k) colonna[righe[0][k]] = k;
  for (const char* nome : {"verifica", "via", "insieme", "verso", "E_d", "R_d", "rapporto", "esito",
                           "governa", "z[m]", "sezione", "V_d[kN/m]", "M_d[kNm/m]"})
    ASSERT_TRUE(colonna.count(nome)) << nome;
  const auto campo = [&](const std::vector<std::string>& r, const char* c) {
    return r.size() > colonna[c] ? r[colonna[c]] : std::string();
  };
  std::vector<std::vector<std::string>> verifiche, fusto, fondazione;
  for (const auto& r : righe) {
    ASSERT_EQ(r.size(), righe[0].size());
    if (r[0] == "verifica") verifiche.push_back(r);
    if (r[0] == "fusto") fusto.push_back(r);
    if (r[0] == "fondazione") fondazione.push_back(r);
  }
  ASSERT_EQ(verifiche.size(), 8u);
  ASSERT_EQ(fusto.size(), 10u);
  ASSERT_EQ(fondazione.size(), 2u);
  const struct {
    const char* verifica;
    const char* via;
    const char* insieme;
    double rapporto;
    const char* governa;
  } attese[] = {
      {"scorrimento", "effetti", "", 1.561213, "0"},
      {"scorrimento", "azioni", "", 1.446677, "1"},
      {"ribaltamento", "effetti", "", 3.057134, "0"},
      {"ribaltamento", "azioni", "", 2.691221, "1"},
      {"carico_limite", "effetti", "sfavorevole", 2.289706, "0"},
      {"carico_limite", "effetti", "favorevole", 1.812843, "0"},
      {"carico_limite", "azioni", "sfavorevole", 2.015659, "0"},
      {"carico_limite", "azioni", "favorevole", 1.484295, "1"},
  };
  for (std::size_t i = 0; i < verifiche.size(); ++i) {
    const auto& r = verifiche[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(r[1], "A1+M1+R3");
    EXPECT_EQ(campo(r, "verifica"), attese[i].verifica);
    EXPECT_EQ(campo(r, "via"), attese[i].via);
    EXPECT_EQ(campo(r, "insieme"), attese[i].insieme);
    EXPECT_EQ(campo(r, "verso"), "");
    EXPECT_NEAR(std::stod(campo(r, "rapporto")), attese[i].rapporto, 5e-6);
    EXPECT_NEAR(std::stod(campo(r, "R_d")) / std::stod(campo(r, "E_d")), attese[i].rapporto, 5e-6);
    EXPECT_EQ(campo(r, "esito"), "soddisfatta");
    EXPECT_EQ(campo(r, "governa"), attese[i].governa);
  }
  EXPECT_EQ(campo(fusto[0], "z[m]"), "0.5");
  EXPECT_EQ(campo(fusto[9], "z[m]"), "5");
  EXPECT_NEAR(std::stod(campo(fusto[9], "V_d[kN/m]")), 100.632936, 3e-4);
  EXPECT_NEAR(std::stod(campo(fusto[9], "M_d[kNm/m]")), 182.401193, 5e-4);
  EXPECT_EQ(campo(fondazione[0], "sezione"), "punta");
  EXPECT_EQ(campo(fondazione[0], "via"), "azioni");
  EXPECT_NEAR(std::stod(campo(fondazione[0], "V_d[kN/m]")), 104.041507, 2e-4);
  EXPECT_NEAR(std::stod(campo(fondazione[1], "M_d[kNm/m]")), 140.445359, 4e-4);
  // A layer set without a wall has none of these lines.
  EXPECT_EQ(relazione_in_csv(lavoro_di({}, terreno_di_prova(10))).testo.find("\r\nverifica,"),
            std::string::npos);
}

}  // namespace
