#include "relazione/verifiche_sismiche_muro.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "relazione/relazione.h"
#include "tests/muro_prova.h"
#include "tests/strati_prova.h"

// The wall's seismic checks in the report and the CSV, on the dry wall of
// tests/muro_prova.h under q 10 as Q, psi2 0, whose figures
// tests/model/verifiche_sismiche_muro_test.cpp works by hand: s = +1
// sliding E_d 121.027954, R_d 208.128020 (1.719669), bearing E_d
// 360.709391, R_d 693.474808 (1.922531), overturning E_d 322.309269, R_d
// 830.432255 (2.576508); s = -1 sliding 111.887855, 188.580085 (1.685438),
// bearing 326.830609, 679.847457 (2.080122), overturning 284.106103,
// 716.121745 (2.520614); the stem's base V 71.868136 and M 121.987961 (s =
// +1), 64.333932 and 103.152450 (s = -1).

namespace {

dati_sismici del_sito(stato_limite stato = stato_limite::slv) {
  sito s;
  s.ag = 0.18f;
  s.f0 = 2.4f;
  s.suolo = categoria_sottosuolo::c;
  s.stato = stato;
  return {s, 0, true};
}

lavoro del_muro(const dati_sismici& d) {
  lavoro l = lavoro_di({}, terreno_di_prova(10), {false, d});
  l.muro = muro_del_lavoro{muro_di_prova(), sabbia_di_fondazione()};
  return l;
}

std::vector<std::string> righe_di(const std::string& testo) {
  std::vector<std::string> righe;
  std::istringstream in(testo);
  for (std::string r; std::getline(in, r);) righe.push_back(r);
  return righe;
}

// The cells of a table's line, parted by two blanks or more.
std::vector<std::string> celle(const std::string& riga) {
  std::vector<std::string> c;
  std::size_t i = riga.find_first_not_of(' ');
  while (i != std::string::npos) {
    std::size_t fine = riga.find("  ", i);
    c.push_back(riga.substr(i, fine == std::string::npos ? std::string::npos : fine - i));
    i = fine == std::string::npos ? fine : riga.find_first_not_of(' ', fine);
  }
  return c;
}

// The cells of the first line after the subsection's title whose first two
// cells are a and b.
std::vector<std::string> riga_della_tabella(const std::string& testo, const std::string& a,
                                            const std::string& b) {
  const std::size_t inizio = testo.find(std::string(titolo_combinazione_sismica));
  for (const std::string& r : righe_di(testo.substr(inizio))) {
    const std::vector<std::string> c = celle(r);
    if (c.size() >= 2 && c[0] == a && c[1] == b) return c;
  }
  return {};
}

std::vector<std::string> campi_csv(const std::string& riga) {
  std::vector<std::string> campi;
  std::string campo;
  std::istringstream in(riga);
  while (std::getline(in, campo, ',')) campi.push_back(campo);
  if (!riga.empty() && riga.back() == ',') campi.emplace_back();
  return campi;
}

// The CSV lines of kind tipo, as maps from the header's names.
std::vector<std::vector<std::pair<std::string, std::string>>> linee_csv(const std::string& testo,
                                                                        const std::string& tipo) {
  std::vector<std::string> righe;
  for (std::string r : righe_di(testo)) {
    if (!r.empty() && r.back() == '\r') r.pop_back();
    righe.push_back(r);
  }
  const std::vector<std::string> testa = campi_csv(righe.at(0));
  std::vector<std::vector<std::pair<std::string, std::string>>> linee;
  for (std::size_t k = 1; k < righe.size(); ++k) {
    const std::vector<std::string> c = campi_csv(righe[k]);
    EXPECT_EQ(c.size(), testa.size()) << righe[k];
    // the seismic lines only, named "sisma": the static checks' lines of the
    // same wall are another section's
    if (c.size() < 2 || c[0] != tipo || c[1] != "sisma") continue;
    auto& l = linee.emplace_back();
    for (std::size_t i = 0; i < c.size() && i < testa.size(); ++i) l.emplace_back(testa[i], c[i]);
  }
  return linee;
}

std::string valore(const std::vector<std::pair<std::string, std::string>>& linea,
                   const std::string& nome) {
  for (const auto& [n, v] : linea)
    if (n == nome) return v;
  ADD_FAILURE() << "no column " << nome;
  return "";
}

double numero(const std::string& testo) { return std::strtod(testo.c_str(), nullptr); }

TEST(VerificheSismicheInRelazione, TheChecksOfTheDryWallInTheReport) {
  const documento d = relazione_in_testo(del_muro(del_sito()));
  EXPECT_TRUE(d.avvisi.empty());
  // The figures printed with two decimals, the ratios with three: each
  // within half its last digit of the hand figure, the forces and moments
  // also within the 5e-4 that the float inputs move them by (the bearing's
  // R_d of s = +1, 693.474808 by hand, prints as 693.48).
  const struct {
    const char* verifica;
    const char* s;
    double e_d, r_d, rapporto;
  } attese[] = {
      {"scorrimento", "+1", 121.027954, 208.128020, 1.719669},
      {"scorrimento", "−1", 111.887855, 188.580085, 1.685438},
      {"capacità portante", "+1", 360.709391, 693.474808, 1.922531},
      {"capacità portante", "−1", 326.830609, 679.847457, 2.080122},
      {"ribaltamento", "+1", 322.309269, 830.432255, 2.576508},
      {"ribaltamento", "−1", 284.106103, 716.121745, 2.520614},
  };
  for (const auto& a : attese) {
    SCOPED_TRACE(std::string(a.verifica) + " " + a.s);
    const std::vector<std::string> c = riga_della_tabella(d.testo, a.verifica, a.s);
    ASSERT_EQ(c.size(), 8u);
    EXPECT_NEAR(numero(c[2]), a.e_d, 0.0055);
    EXPECT_NEAR(numero(c[3]), a.r_d, 0.0055);
    EXPECT_EQ(c[5], std::string(a.verifica) == "capacità portante" ? "1.20" : "1.00");
    EXPECT_NEAR(numero(c[6]), a.rapporto, 0.00051);
    EXPECT_EQ(c[7], "soddisfatta");
  }
  EXPECT_NE(d.testo.find("scorrimento: governa s = −1, R_d/E_d = 1.685.\n"), std::string::npos);
  EXPECT_NE(d.testo.find("capacità portante: governa s = +1, R_d/E_d = 1.923.\n"),
            std::string::npos);
  EXPECT_NE(d.testo.find("ribaltamento: governa s = −1, R_d/E_d = 2.521.\n"), std::string::npos);
  // The stem's base, the larger direction s = +1 for both.
  const std::vector<std::string> base = riga_della_tabella(d.testo, "5.00", "71.87");
  ASSERT_EQ(base.size(), 5u);
  EXPECT_EQ(base[2], "+1");
  EXPECT_EQ(base[3], "121.99");
  // The soil over the heel: 230.52 at y 3.035, kh W = 0.0985507 * 230.52 =
  // 22.72, kv W 11.36; kh,rib W 34.08, kv,rib W 17.04.
  const std::vector<std::string> terreno =
      riga_della_tabella(d.testo, "terreno sul tallone", "230.52");
  EXPECT_EQ(terreno, (std::vector<std::string>{"terreno sul tallone", "230.52", "2.600", "3.035",
                                               "22.72", "11.36", "34.08", "17.04"}));
  // The notes, and the subsection before the closing one.
  EXPECT_NE(d.testo.find("Tab. 7.11.III per i muri di\n  sostegno; un muro in prossimità di un "
                         "pendio ricade invece nel §7.11.5."),
            std::string::npos);
  EXPECT_LT(d.testo.find(std::string(titolo_combinazione_sismica)),
            d.testo.find("Codice di calcolo"));
}

TEST(VerificheSismicheInRelazione, TheCsvLinesOfTheDryWall) {
  const std::string csv = relazione_in_csv(del_muro(del_sito())).testo;
  const auto verifiche = linee_csv(csv, "verifica");
  ASSERT_EQ(verifiche.size(), 6u);
  const struct {
    const char* verifica;
    const char* verso;
    double e_d, r_d, rapporto;
    const char* governa;
  } attese[] = {
      {"scorrimento", "+1", 121.027954, 208.128020, 1.719669, "0"},
      {"scorrimento", "-1", 111.887855, 188.580085, 1.685438, "1"},
      {"carico_limite", "+1", 360.709391, 693.474808, 1.922531, "1"},
      {"carico_limite", "-1", 326.830609, 679.847457, 2.080122, "0"},
      {"ribaltamento", "+1", 322.309269, 830.432255, 2.576508, "0"},
      {"ribaltamento", "-1", 284.106103, 716.121745, 2.520614, "1"},
  };
  for (std::size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const auto& l = verifiche[i];
    EXPECT_EQ(valore(l, "nome"), "sisma");
    EXPECT_EQ(valore(l, "verifica"), attese[i].verifica);
    EXPECT_EQ(valore(l, "verso"), attese[i].verso);
    EXPECT_NEAR(numero(valore(l, "E_d")), attese[i].e_d, 2e-4);
    EXPECT_NEAR(numero(valore(l, "R_d")), attese[i].r_d, 5e-4);
    EXPECT_NEAR(numero(valore(l, "rapporto")), attese[i].rapporto, 2e-6);
    EXPECT_EQ(valore(l, "esito"), "soddisfatta");
    EXPECT_EQ(valore(l, "governa"), attese[i].governa);
    EXPECT_EQ(valore(l, "via"), "");
  }
  EXPECT_NEAR(numero(valore(verifiche[0], "kh")), 0.0985507, 1e-7);
  EXPECT_NEAR(numero(valore(verifiche[4], "kh")), 0.147826, 1e-6);
  const auto fusto = linee_csv(csv, "fusto");
  ASSERT_EQ(fusto.size(), 20u);  // ten sections, two directions each
  const auto& piu = fusto[18];
  const auto& meno = fusto[19];
  EXPECT_EQ(valore(piu, "z[m]"), "5");
  EXPECT_EQ(valore(piu, "verso"), "+1");
  EXPECT_NEAR(numero(valore(piu, "V_d[kN/m]")), 71.868136, 2e-5);
  // seven significant digits: half a unit of the fourth decimal, and the hand figure's own
  EXPECT_NEAR(numero(valore(piu, "M_d[kNm/m]")), 121.987961, 1e-4);
  EXPECT_EQ(valore(meno, "verso"), "-1");
  EXPECT_NEAR(numero(valore(meno, "V_d[kN/m]")), 64.333932, 2e-5);
  EXPECT_NEAR(numero(valore(meno, "M_d[kNm/m]")), 103.152450, 1e-4);
}

TEST(VerificheSismicheInRelazione, NotMadeAtTheSld) {
  const lavoro l = del_muro(del_sito(stato_limite::sld));
  const documento d = relazione_in_testo(l);
  EXPECT_NE(d.testo.find("Allo SLD le verifiche del muro nella combinazione sismica non si fanno"),
            std::string::npos);
  EXPECT_EQ(d.testo.find("governa s ="), std::string::npos);
  EXPECT_TRUE(d.avvisi.empty());
  const std::string csv = relazione_in_csv(l).testo;
  EXPECT_TRUE(linee_csv(csv, "verifica").empty());
  EXPECT_TRUE(linee_csv(csv, "fusto").empty());
}

TEST(VerificheSismicheInRelazione, ADirectionWithoutEquilibriumIsNotVerifiable) {
  // kh 0.4, kv 0.2 given, no kh,rib: s = -1 has theta 26.57 degrees, above
  // layer 2's phi* of 24: sliding and bearing of s = -1 not verifiable; the
  // overturning in neither direction.
  coefficienti_del_progettista k;
  k.muro = {0.4f, 0.2f, true};
  const lavoro l = del_muro({k, 0, true});
  const documento d = relazione_in_testo(l);
  const std::vector<std::string> c = riga_della_tabella(d.testo, "scorrimento", "−1");
  ASSERT_EQ(c.size(), 8u);
  EXPECT_EQ(c[2], "-");
  EXPECT_EQ(c[7], "non verificabile");
  // kh 0.4 is more than the wall resists: s = +1 is made, and fails.
  EXPECT_EQ(riga_della_tabella(d.testo, "scorrimento", "+1").at(7), "NON soddisfatta");
  // phi* = asin((1 - ka) / (1 + ka)) of ka24 with 3.14: 24.03 degrees.
  EXPECT_NE(d.testo.find("scorrimento, s = −1: non verificabile, nessun equilibrio nello strato "
                         "2, φ* 24.03° minore di θ 26.57°.\n"),
            std::string::npos);
  EXPECT_NE(d.testo.find("s = −1: non verificabile da z = 1.50 m, nessun equilibrio nello "
                         "strato 2"),
            std::string::npos);
  EXPECT_NE(d.testo.find("Ribaltamento: non verificabile, kh,rib non è dato.\n"),
            std::string::npos);
  // One warning for each check failed or not made: sliding and bearing
  // failed at s = +1, not made at s = -1, overturning not made in either;
  // after those of the seismic thrust's section.
  std::vector<std::string> avvisi;
  for (const std::string& a : d.avvisi)
    if (a.starts_with("verifica sismica")) avvisi.push_back(a);
  EXPECT_EQ(d.avvisi.size() - avvisi.size(), 1u);  // the thrust's s = -1
  ASSERT_EQ(avvisi.size(), 6u);
  EXPECT_TRUE(
      avvisi[0].starts_with("verifica sismica di scorrimento, s = +1: NON soddisfatta, "
                            "R_d/E_d = 0."));
  EXPECT_EQ(avvisi[2],
            "verifica sismica di ribaltamento, s = +1: non verificabile, kh,rib del caso del "
            "ribaltamento non è dato");
  EXPECT_EQ(avvisi[3],
            "verifica sismica di scorrimento, s = −1: non verificabile, nessun equilibrio nello "
            "strato 2, φ* 24.03° minore di θ 26.57°");
  const auto verifiche = linee_csv(relazione_in_csv(l).testo, "verifica");
  ASSERT_EQ(verifiche.size(), 6u);
  EXPECT_EQ(valore(verifiche[1], "esito"), "non verificabile");
  EXPECT_EQ(valore(verifiche[1], "E_d"), "");
  EXPECT_EQ(valore(verifiche[1], "governa"), "0");
  EXPECT_EQ(valore(verifiche[0], "governa"), "1");
  EXPECT_EQ(valore(verifiche[4], "governa"), "");
}

TEST(VerificheSismicheInRelazione, AnUndrainedRetainedLayerLeavesEveryCheckUnverifiable) {
  lavoro l = del_muro(del_sito());
  l.strati = immessa(10, {{1.2f, 18, 0, 28, 0}, {2.3f, 19, 30, 0, 0}, {3.0f, 20.5f, 0, 35, 0}});
  const documento d = relazione_in_testo(l);
  const std::string sottosezione = d.testo.substr(d.testo.find("Combinazione sismica"));
  // No thrust, so no forces table; the three checks of both directions in
  // the table, each with its reason.
  EXPECT_EQ(sottosezione.find("Forze sismiche"), std::string::npos);
  for (const char* v : {"scorrimento", "capacità portante", "ribaltamento"})
    for (const char* s : {"+1", "−1"}) {
      SCOPED_TRACE(std::string(v) + s);
      EXPECT_EQ(riga_della_tabella(d.testo, v, s).back(), "non verificabile");
      EXPECT_NE(sottosezione.find(std::string(v) + ", s = " + s +
                                  ": non verificabile, lo strato 2 ha φ = 0, non drenato: la "
                                  "spinta sismica non ha K_AE.\n"),
                std::string::npos);
    }
  std::size_t avvisi = 0;
  for (const std::string& a : d.avvisi) avvisi += a.starts_with("verifica sismica") ? 1 : 0;
  EXPECT_EQ(avvisi, 6u);
  // The stem's sections in layer 1 are made, those below are not. At z 1.0,
  // s = +1: S = 0.360585 * 18 / 2 = 3.245265, S_E 3.986500; the stem's 7.5
  // and 0.75 above it: V = 3.986500 + 0.0985507 * 8.25 = 4.799544, M =
  // M_E 1.452372 + 0.0985507 * (7.5 * 0.5 + 0.75 / 3) = 1.846575; no note.
  EXPECT_EQ(riga_della_tabella(d.testo, "1.00", "4.80"),
            (std::vector<std::string>{"1.00", "4.80", "+1", "1.85", "+1"}));
  EXPECT_NE(sottosezione.find("s = +1: non verificabile da z = 1.50 m, lo strato 2 ha φ = 0"),
            std::string::npos);
}

TEST(VerificheSismicheInRelazione, APermanentSurchargeWeighsInFull) {
  // G2 q 10 over the heel 2.4: W 24.00 at x 2.600 and y 5.600, kh W =
  // 0.0985507 * 24 = 2.37, kv W 1.18, kh,rib W 3.55, kv,rib W 1.77; the
  // thrust under q in full, whatever psi2.
  lavoro l = del_muro(del_sito());
  l.natura_sovraccarico = natura_carico::permanente;
  const documento d = relazione_in_testo(l);
  EXPECT_EQ(riga_della_tabella(d.testo, "sovraccarico sul tallone (G2)", "24.00"),
            (std::vector<std::string>{"sovraccarico sul tallone (G2)", "24.00", "2.600", "5.600",
                                      "2.37", "1.18", "3.55", "1.77"}));
  EXPECT_NE(d.testo.find("con il sovraccarico permanente (G2) per intero, q = 10.00 kPa;"),
            std::string::npos);
}

}  // namespace
