#include "relazione/relazione.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <utility>
#include <vector>

#include "model/ricalcolo.h"
#include "model/statica.h"
#include "numeri/testo.h"
#include "relazione/colonne.h"
#include "tests/processo.h"
#include "tests/strati_prova.h"

// Expected figures were worked out apart from this program: by hand for the
// exact cases, and in binary64 by the formulas of the report (a layer's
// height above the base is the wall height minus the depth of its top and of
// its point of application) where the last digits matter.

namespace {

const std::filesystem::path file_prova = SPINTA_FILE;

// Surcharge 4 under three layers with ka 0.25: sand, a cohesive layer whose
// crack reaches 1 below its top, and a submerged sand. Every figure of the
// first two layers is exact in binary.
std::vector<terreno> tre_strati() {
  return {memorizzato(2, 12, 0, 36.87f, 0.25f, 28, 1, 7, 0),
          memorizzato(4, 16, 11, 36.87f, 0.25f, 92, -4, 12, 0),
          memorizzato(2, 20, 0, 36.87f, 0.25f, 132, 23, 48, 1)};
}

// strati as the documents take a loaded file: with the surcharge derived
// from layer 1.
stratigrafia letti(std::vector<terreno> strati) { return stratigrafia_del_file(std::move(strati)); }

void vicino(double valore, double atteso, const std::string& nome) {
  EXPECT_NEAR(valore, atteso, 1e-12 * std::max(1.0, std::abs(atteso))) << nome;
}

TEST(Statica, PointOfApplication) {
  const struct {
    const char* nome;
    std::vector<terreno> strati;
    std::vector<std::optional<double>> altezze;  // above the base, per layer
    double tolleranza;
  } casi[] = {
      // a triangle of pressure over the whole wall: H / 3
      {"cohesionless layer without surcharge", calcolati(0, {{3, 18, 0, 30, 0}}), {1.0}, 1e-12},
      // surcharge 10, sv 46 at the bottom: the trapezoid from 10 ka to 46 ka
      // has its centroid H (2 * 10 + 46) / (3 * (10 + 46)) above the base; ka
      // cancels up to the rounding of sa1 and sa2 to float
      {"layer under a surcharge", calcolati(10, {{2, 18, 0, 30, 0}}), {2.0 * 66 / 168}, 1e-6},
      // -2c sqrt(ka) = -5 at the top, 20 ka - 5 = 15 at the bottom: the crack
      // reaches z0 = 1 and the triangle below it acts (H - z0) / 3 up
      {"cohesive top layer with a crack",
       {memorizzato(4, 20, 5, 36.87f, 0.25f, 80, -5, 15, 0)},
       {1.0},
       0},
      // tension all the way down: no thrust, no point of application; the
      // layer below is unaffected and the wall is 4 high
      {"layer wholly in tension",
       {memorizzato(2, 1, 20, 30, 0.25f, 2, -20, -19.5f, 0),
        memorizzato(2, 18, 0, 30, 0.25f, 38, 0.5f, 9.5f, 0)},
       {std::nullopt, 2.0 * (2 * 0.5 + 9.5) / (3 * 10)},
       1e-12},
      // a friction angle of 90 above the water table: sa1 + sa2 = 0
      {"layer with no pressure", {memorizzato(3, 18, 0, 90, 0, 54, 0, 0, 0)}, {std::nullopt}, 0},
      // 8 - 1.25, 8 - (2 + 3), and 2 - 2 (23 + 96) / (3 * 71) for the
      // submerged layer at the bottom
      {"multi-layer set with a submerged layer",
       tre_strati(),
       {6.75, 3.0, 2 - 2.0 * 119 / 213},
       1e-12},
  };
  for (const auto& c : casi) {
    const statica_muro m = calcola_statica(letti(c.strati));
    ASSERT_EQ(m.strati.size(), c.altezze.size()) << c.nome;
    for (std::size_t i = 0; i < c.altezze.size(); ++i) {
      ASSERT_EQ(m.strati[i].altezza.has_value(), c.altezze[i].has_value()) << c.nome << " " << i;
      if (c.altezze[i])
        EXPECT_NEAR(*m.strati[i].altezza, *c.altezze[i], c.tolleranza) << c.nome << " " << i;
      else
        EXPECT_EQ(m.strati[i].momento, 0) << c.nome << " " << i;
    }
  }
}

TEST(Statica, ThrustDepthsAndCrackOfEachLayer) {
  const statica_muro m = calcola_statica(letti(tre_strati()));
  ASSERT_EQ(m.strati.size(), 3u);
  const struct {
    double tetto, fondo, spinta;
    bool fessura;
    double z0;
  } attesi[] = {{0, 2, 8, false, 0}, {2, 6, 18, true, 1}, {6, 8, 71, false, 0}};
  for (std::size_t i = 0; i < 3; ++i) {
    const std::string nome = "layer " + std::to_string(i + 1);
    vicino(m.strati[i].tetto, attesi[i].tetto, nome);
    vicino(m.strati[i].fondo, attesi[i].fondo, nome);
    vicino(m.strati[i].parte.spinta, attesi[i].spinta, nome);
    EXPECT_EQ(m.strati[i].parte.fessura, attesi[i].fessura) << nome;
    vicino(m.strati[i].parte.z0, attesi[i].z0, nome);
  }
  vicino(m.altezza_muro, 8, "wall height");
}

TEST(Statica, ResultantOfThreeLayers) {
  const statica_muro m = calcola_statica(letti(tre_strati()));
  // 8 * 6.75 + 18 * 3 + 71 * (2 - 238 / 213) = 512 / 3 over 8 + 18 + 71
  vicino(m.spinta_totale, 97, "total");
  vicino(m.momento, 512.0 / 3, "moment");
  ASSERT_TRUE(m.altezza_risultante.has_value());
  vicino(*m.altezza_risultante, 512.0 / 291, "resultant height");
}

TEST(Statica, ResultantUndefinedUnlessTheTotalIsPositiveAndFinite) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    const char* nome;
    std::vector<terreno> strati;
    double momento;  // NaN where it must be NaN
  } casi[] = {
      {"no layers", {}, 0},
      {"all in tension", {memorizzato(2, 1, 20, 30, 0.25f, 2, -20, -19.5f, 0)}, 0},
      // (1 - 5) * 2 / 2 = -4 acting 2 (1 - 10) / (3 (1 - 5)) = 1.5 below the
      // top, 0.5 above the base
      {"negative total", {memorizzato(2, 18, 0, 30, 0.25f, 36, 1, -5, 0)}, -2},
      {"NaN pressure", {memorizzato(1, 18, 0, 30, 0.25f, 18, nan, 1, 0)}, nan},
      {"infinite pressure", {memorizzato(1, 18, 0, 30, 0.25f, 18, 1, inf, 0)}, nan},
  };
  for (const auto& c : casi) {
    const statica_muro m = calcola_statica(letti(c.strati));
    EXPECT_FALSE(m.altezza_risultante.has_value()) << c.nome;
    if (std::isnan(c.momento))
      EXPECT_TRUE(std::isnan(m.momento)) << c.nome;
    else
      vicino(m.momento, c.momento, c.nome);
  }
}

// The report's surcharge is the one ricalcola derives, rounded to float once.
TEST(Statica, SurchargeImpliedByTheTopLayer) {
  EXPECT_EQ(sovraccarico_implicito(tre_strati()[0]), 4.0f);  // 28 - 12 * 2
  // 21 typed over 5.99 of unit weight 20.1 stores sv = 141.399002f; in double
  // 141.3990020751953 - 20.1f * 5.99f = 21.00000439071664, which rounds to the
  // float 21.000003814697266, not to 21.
  const terreno primo = memorizzato(5.99f, 20.1f, 0, 30, 0.333f, 141.399002f, 0, 0, 0);
  EXPECT_EQ(sovraccarico_implicito(primo), 21.000003814697266f);
}

// The report's whole text on the layer files in tests/file is checked by
// running the program (comandi_test.cpp); here, what a few sets bring out.

const identificazione id_prova{"spinta 1.0", "2025-12-24", "", "f.dat"};

// The report and the CSV of s, without the later sections.
std::string testo_relazione(stratigrafia s) {
  return relazione_in_testo(lavoro_di(id_prova, std::move(s))).testo;
}
std::string tabella_csv(stratigrafia s) {
  return relazione_in_csv(lavoro_di(id_prova, std::move(s))).testo;
}

TEST(Colonne, EachFoundByItsKeyWithAPlainAsciiCsvName) {
  std::set<std::string_view> nomi_csv;
  for (const colonna& c : colonne()) {
    EXPECT_EQ(&colonna_di(c.chiave), &c) << c.nome_csv;
    if (c.nome_csv.empty()) continue;
    EXPECT_TRUE(nomi_csv.insert(c.nome_csv).second) << "two CSV columns named " << c.nome_csv;
    for (std::string_view parte : {c.nome_csv, c.unita_csv})
      for (char k : parte)
        EXPECT_TRUE(k > ' ' && k < 0x7F && k != ',' && k != '"' && k != '[' && k != ']')
            << c.nome_csv;
  }
  EXPECT_EQ(colonne().size(), static_cast<std::size_t>(chiave_colonna::momento) + 1);
}

// The fields of each CSV line by the header's names.
std::vector<std::map<std::string, std::string>> campi_csv(const std::string& csv) {
  std::vector<std::vector<std::string>> righe;
  std::istringstream in(csv);
  for (std::string riga; std::getline(in, riga);) {
    EXPECT_TRUE(riga.ends_with('\r')) << riga;
    riga.pop_back();
    righe.emplace_back();
    std::istringstream campi(riga + ",");
    for (std::string campo; std::getline(campi, campo, ',');) righe.back().push_back(campo);
  }
  std::vector<std::map<std::string, std::string>> r;
  for (std::size_t i = 1; i < righe.size(); ++i) {
    EXPECT_EQ(righe[i].size(), righe[0].size()) << "line " << i;
    r.emplace_back();
    for (std::size_t k = 0; k < std::min(righe[i].size(), righe[0].size()); ++k)
      r.back()[righe[0][k]] = righe[i][k];
  }
  return r;
}

std::string prima_riga(const std::string& testo) { return testo.substr(0, testo.find('\n') + 1); }

TEST(Csv, OneHeaderForEverySetAndTheLinesAfterTheLayers) {
  std::vector<strato_prova> molti;
  for (int i = 0; i < massimo_strati; ++i) molti.push_back({0.5f, 18, 5, 30, i > 300});
  const std::string tre = tabella_csv(letti(tre_strati()));
  EXPECT_EQ(tre.rfind("tipo,nome,", 0), 0u);
  for (const std::string& altro : {tabella_csv(letti({})), tabella_csv(immessa(5, molti))})
    EXPECT_EQ(prima_riga(altro), prima_riga(tre));
  const auto righe = campi_csv(tre);
  ASSERT_EQ(righe.size(), 3u + 4u);
  const char* attesi[][2] = {{"strato", "1"},   {"strato", "2"},      {"strato", "3"},
                             {"totale", ""},    {"parte", "terreno"}, {"parte", "sovraccarico"},
                             {"parte", "acqua"}};
  for (std::size_t i = 0; i < righe.size(); ++i) {
    EXPECT_EQ(righe[i].at("tipo"), attesi[i][0]) << i;
    EXPECT_EQ(righe[i].at("nome"), attesi[i][1]) << i;
  }
  // the total and its parts fill only their thrust, height and moment
  const std::set<std::string> pieni{"tipo", "nome", "spinta[kN/m]", "altezza[m]", "momento[kNm/m]"};
  for (std::size_t i = 3; i < righe.size(); ++i) {
    for (const auto& [nome, campo] : righe[i]) {
      if (!pieni.contains(nome)) {
        EXPECT_EQ(campo, "") << attesi[i][1] << " " << nome;
      }
    }
  }
}

struct campo_atteso {
  std::size_t riga;  // of the lines after the header
  const char* colonna;
  const char* testo;
};

void controlla_campi(const std::string& csv, std::initializer_list<campo_atteso> attesi) {
  const auto righe = campi_csv(csv);
  for (const campo_atteso& a : attesi) {
    ASSERT_LT(a.riga, righe.size());
    EXPECT_EQ(righe[a.riga].at(a.colonna), a.testo) << "line " << a.riga << ", " << a.colonna;
  }
}

TEST(Csv, StoredValuesAsFloatsComputedOnesToSevenDigits) {
  controlla_campi(tabella_csv(letti(tre_strati())),
                  {
                      // 36.87f is 36.869998931884766 as a double, and no shorter
                      // text gives that double; as a float it reads back from 36.87
                      {0, "phi[deg]", "36.87"},
                      {2, "sotto_falda", "1"},
                      // layer 3: u 0 at its top and 20 at its bottom; 48 - 20
                      {2, "u_bottom[kPa]", "20"},
                      {2, "sigma_a_eff_bottom[kPa]", "28"},
                      // layer 3 acts 8 - (6 + 2 * 119 / 213) = 0.88262910798...
                      // above the base: seven significant digits
                      {2, "altezza[m]", "0.8826291"},
                      // the crack of layer 2, 1 below its top: 3 below the ground
                      {1, "z0[m]", "1"},
                      {1, "z0_dal_piano[m]", "3"},
                      {0, "z0[m]", ""},
                      {3, "spinta[kN/m]", "97"},
                  });
  // At the top of a layer under water u is 0, so σ'a is its stored σa,
  // 22.972881, whose float seven digits would not give back: one text in
  // both columns.
  controlla_campi(
      tabella_csv(letti({memorizzato(2, 20, 0, 36.87f, 0.25f, 41, 22.972881f, 47.966984f, 1)})),
      {{0, "sigma_a_top[kPa]", "22.972881"}, {0, "sigma_a_eff_top[kPa]", "22.972881"}});
}

// The depths are sums of the stored thicknesses in double: 1.2f + 2.3f is
// 3.5 exactly, but the top of layer 2 is 1.2f, 1.2000000476837158, and
// 0.1f + 0.2f is 0.30000000447034836; each is the depth the file gives.
TEST(Csv, DepthsAsTheFileGivesThem) {
  controlla_campi(
      tabella_csv(immessa(0, {{1.2f, 18, 0, 30, 0}, {2.3f, 18, 0, 30, 0}, {2.0f, 18, 0, 30, 0}})),
      {
          {0, "tetto[m]", "0"},
          {0, "fondo[m]", "1.2"},
          {1, "tetto[m]", "1.2"},
          {1, "fondo[m]", "3.5"},
          {2, "tetto[m]", "3.5"},
          {2, "fondo[m]", "5.5"},
          {0, "spessore[m]", "1.2"},
          {1, "spessore[m]", "2.3"},
      });
  controlla_campi(tabella_csv(immessa(0, {{0.1f, 18, 0, 30, 0}, {0.2f, 18, 0, 30, 0}})),
                  {{1, "tetto[m]", "0.1"}, {1, "fondo[m]", "0.3"}});
}

// One figure, one value: on muro.dat, whose results are stored with six
// decimals, the design layers of A1+M1 (every factor of M1 is 1) are the
// characteristic ones, so the parts of the thrust on the effects' way are
// the characteristic parts, in the same text; and the seismic combination
// under the whole surcharge (ψ2 1) has the static thrust of "totale", which
// S_E - ΔS gives back to the seven digits of the three figures.
TEST(Csv, OneFigureOneTextInEveryLine) {
  const auto esito = esegui_comando_spinta(
      {"relazione", "--csv", "--ntc", "--kh", "0.0992", "muro.dat"}, file_prova);
  ASSERT_EQ(esito.stato, 0) << esito.errori;
  const auto righe = campi_csv(esito.uscita);
  const auto riga = [&](const std::string& tipo, const std::string& nome,
                        const std::string& via = "") {
    for (const auto& r : righe)
      if (r.at("tipo") == tipo && r.at("nome") == nome && r.at("via") == via) return r;
    ADD_FAILURE() << tipo << " " << nome;
    return righe.front();
  };
  const auto effetti = riga("combinazione", "A1+M1", "effetti");
  EXPECT_EQ(effetti.at("S_terreno_d[kN/m]"), riga("parte", "terreno").at("spinta[kN/m]"));
  EXPECT_EQ(effetti.at("S_sovraccarico_d[kN/m]"), riga("parte", "sovraccarico").at("spinta[kN/m]"));
  EXPECT_EQ(effetti.at("S_acqua_d[kN/m]"), riga("parte", "acqua").at("spinta[kN/m]"));
  const double totale = std::stod(riga("totale", "").at("spinta[kN/m]"));
  for (const char* caso : {"M1+", "M1-"}) {
    const auto r = riga("sisma", caso);
    EXPECT_EQ(r.at("kh"), "0.0992");
    EXPECT_EQ(r.at("kv"), "0.0496");
    const double s_e = std::stod(r.at("spinta[kN/m]")), delta = std::stod(r.at("delta_S[kN/m]"));
    EXPECT_NEAR(s_e - delta, totale, 5e-7 * (s_e + delta + totale)) << caso;
  }
}

TEST(Csv, NonFiniteValuesSpelledAsInTheThrustReport) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const std::vector<terreno> strati{memorizzato(1, 18, 0, 30, 0.5f, 18, nan, 1, 0),
                                    memorizzato(1, -inf, 0, 30, 0.5f, -inf, 2, 4, 0)};
  controlla_campi(tabella_csv(letti(strati)),
                  {
                      {0, "sigma_a_top[kPa]", "NaN"},
                      {0, "spinta[kN/m]", "NaN"},
                      {1, "gamma[kN/m3]", "-Infinity"},
                      // layer 2: (2 + 4) / 2 acting 1 - (1 + (2 + 8) / 18) above the base
                      {1, "spinta[kN/m]", "3"},
                      {1, "altezza[m]", "0.4444444"},
                      {2, "spinta[kN/m]", "NaN"},
                      {2, "altezza[m]", ""},
                  });
}

TEST(Relazione, HeightsUndefinedWhereTheThrustPrintsAsZero) {
  // no surcharge (18 - 18 * 1); a thrust of 0.008 / 2 = 0.004, all the soil's
  const std::vector<terreno> strati{memorizzato(1, 18, 0, 30, 0.333f, 18, 0, 0.008f, 0)};
  const std::string r = testo_relazione(letti(strati));
  EXPECT_NE(r.find("\nS_terreno         0.00  non definita      0.00\n"
                   "S_sovraccarico    0.00  non definita      0.00\n"
                   "S_acqua           0.00  non definita      0.00\n"
                   "S                 0.00  non definita      0.00\n"),
            std::string::npos)
      << r;
  EXPECT_NE(
      r.find("\nAltezza della risultante sulla base:                            non definita\n"),
      std::string::npos)
      << r;
}

// 6.23 m of unit weight 16.8 saved under 0: sv 104.663994 less 16.8 x 6.23
// is -1.7e-6, which float rounding left of the 0 typed; the report shows 0,
// not -0.00, and the surcharge has no part.
TEST(Relazione, SurchargeRoundedNearZeroIsShownAsZero) {
  const std::vector<terreno> strati = {
      memorizzato(6.23f, 16.8f, 0, 30, 0.332925f, 104.663994f, 0, 34.845207f, 0)};
  const std::string r = testo_relazione(letti(strati));
  EXPECT_NE(r.find("\nSovraccarico q:                 0.00 kPa (ricavato"), std::string::npos) << r;
  EXPECT_NE(r.find("\nS_sovraccarico    0.00  non definita"), std::string::npos) << r;
}

TEST(Relazione, NoLayers) {
  const std::string r = testo_relazione(letti({}));
  EXPECT_NE(r.find("\nSovraccarico q:                 non determinabile senza strati\n"
                   "Numero di strati:               0\n"
                   "Altezza del terreno sostenuto:  0.000 m\n"),
            std::string::npos)
      << r;
  EXPECT_NE(
      r.find("\nAltezza della risultante sulla base:                            non definita\n"
             "Momento della spinta rispetto alla base del terreno sostenuto:  0.00 kN·m/m\n"),
      std::string::npos)
      << r;
}

// The lines of the tables of "Risultati per strato", each from its header to
// the blank line after it.
std::vector<std::vector<std::string>> tabelle_dei_risultati(const std::string& relazione) {
  std::istringstream in(relazione.substr(relazione.find("\nRisultati per strato\n")));
  std::vector<std::vector<std::string>> tabelle;
  bool dentro = false;
  for (std::string riga; std::getline(in, riga);) {
    if (riga.rfind("strato ", 0) == 0) dentro = true, tabelle.emplace_back();
    if (dentro && riga.empty()) dentro = false;
    if (dentro) tabelle.back().push_back(riga);
  }
  return tabelle;
}

TEST(Relazione, ColumnsAlignedByCharactersNotBytes) {
  std::vector<strato_prova> molti;
  for (int i = 0; i < massimo_strati; ++i)
    molti.push_back(
        {0.05f + 0.01f * static_cast<float>(i % 7), 18, i % 4 == 0 ? 15.0f : 0.0f, 30, i >= 300});
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    const char* nome;
    std::vector<terreno> strati;
  } casi[] = {
      {"three layers", tre_strati()},
      {"499 layers", calcolati(5, molti)},
      {"wide values",
       {memorizzato(3e30f, -1e20f, 1e-30f, 1000, 1, 3e30f, -inf, 12345678, 7),
        memorizzato(1, 0, 0, 0, 0, 0, 0, 0, 0)}},
  };
  for (const auto& c : casi) {
    const auto tabelle = tabelle_dei_risultati(testo_relazione(letti(c.strati)));
    ASSERT_EQ(tabelle.size(), 2u) << c.nome;
    // a line per face, then a line per layer, under two lines of header
    EXPECT_EQ(tabelle[0].size(), 2 + 2 * c.strati.size()) << c.nome;
    EXPECT_EQ(tabelle[1].size(), 2 + c.strati.size()) << c.nome;
    for (const auto& righe : tabelle)
      for (const std::string& riga : righe)
        EXPECT_EQ(caratteri(riga), caratteri(righe[0])) << c.nome << ": " << riga;
  }
}

}  // namespace
