// What the workbook's sheets hold, before libxlsxwriter writes them.

#include "foglio/contenuto.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foglio/compositore.h"
#include "model/parti.h"
#include "model/ricalcolo.h"
#include "numeri/piu_breve.h"
#include "relazione/colonne.h"
#include "tests/strati_prova.h"

namespace {

// The workbook of the request of id for strati as a loaded file holds them.
cartella libro_di(const identificazione& id, std::vector<terreno> strati) {
  const lavoro l = lavoro_di(id, stratigrafia_del_file(std::move(strati)));
  return componi_cartella(l, figure_della_relazione(l));
}

const cella* trova(const foglio& f, int riga, int colonna) {
  const auto c = std::find_if(f.celle.begin(), f.celle.end(), [&](const cella& x) {
    return x.riga == riga && x.colonna == colonna;
  });
  return c == f.celle.end() ? nullptr : &*c;
}

const foglio& di(const cartella& c, const char* nome) {
  return *std::find_if(c.fogli.begin(), c.fogli.end(),
                       [&](const foglio& f) { return f.nome == nome; });
}

// The column of sheet f whose head in row riga is testa.
int colonna_di_testa(const foglio& f, int riga, const std::string& testa) {
  for (const cella& x : f.celle)
    if (x.riga == riga && x.testo == testa) return x.colonna;
  ADD_FAILURE() << "no head " << testa;
  return -1;
}

// A SUM over no layers would run back over the head row and its own cell.
TEST(Contenuto, WithoutLayersTheTotalsAreZeroNotSums) {
  const cartella c = libro_di({"spinta 1.0", "2026-01-01", "", "vuoto.dat", 0}, {});
  for (const foglio& f : c.fogli)
    for (const cella& x : f.celle)
      EXPECT_EQ(x.testo.find("SUM("), std::string::npos) << f.nome << " " << x.testo;
  EXPECT_EQ(c.titolo, "RELAZIONE DI CALCOLO DELLA SPINTA ATTIVA SUL MURO - vuoto.dat");
}

// One dry cohesive layer under no surcharge, H 2, γ 18, c 10, φ 30:
// ka = tan²(30°) with π = 3.14, 0.332925; sa1 = -2·10·√ka = -11.5399,
// sa2 = 36 ka + sa1 = 0.445...; z0 = 2·11.5399/(0.445+11.5399) = 1.9257,
// as contributo_strato gives it. The cached results are the program's and
// the formulas name the row's cells and the soil's height in $B$1.
TEST(Contenuto, AFormulaCarriesTheProgramsResult) {
  const auto strati = calcolati(0, {{2, 18, 10, 30, 0}});
  const cartella c = libro_di({"spinta 1.0", "2026-01-01", "Muro", "a.dat", 0}, strati);
  EXPECT_EQ(c.titolo, "Muro");
  const foglio& f = di(c, "Strati");
  const cella* z0 = trova(f, 3, colonna_di_testa(f, 2, "z0 [m]"));
  const cella* y = trova(f, 3, colonna_di_testa(f, 2, "y [m]"));
  ASSERT_NE(z0, nullptr);
  ASSERT_NE(y, nullptr);
  const double sa1 = strati[0].sa1, sa2 = strati[0].sa2;
  EXPECT_EQ(z0->genere, genere_cella::formula);
  // B the thickness, P and Q the pressures at the top and the bottom
  EXPECT_EQ(z0->testo, "=IF(P4<0,IF(Q4<=0,B4,B4*(-P4)/(Q4-P4)),0)");
  // each result as the CSV writes the figure: to seven significant digits
  const double z = 2 * -sa1 / (sa2 - sa1);
  EXPECT_NEAR(z0->numero, z, z * 5e-7);
  EXPECT_EQ(z0->numero, valore_della_figura(z0->numero));
  // ka = tan^2(0.785 - 30 * 3.14 / 360) = 0.3329248 with 3.14, no
  // surcharge: z0 = 2 c / (gamma sqrt(ka)) = 20 / (18 * 0.5769964) = 1.925681
  EXPECT_NEAR(z0->numero, 1.925681, 5e-6);
  EXPECT_NE(y->testo.find("$A$2"), std::string::npos);
  const double altezza = 2 - (z + 2 * (2 - z) / 3);  // a third of the triangle up
  EXPECT_NEAR(y->numero, altezza, altezza * 5e-7);
  EXPECT_NEAR(y->numero, (2 - 1.925681) / 3, 1e-6);
  EXPECT_EQ(y->numero, valore_della_figura(y->numero));
}

// "Strati" shows the report's tables of results side by side: a column
// added to them reaches the sheet. Two layers, the first cracked (under q 10,
// ka·q < 2c·√ka), the second under water; each sheet column's head is the
// report's header at its face with its unit, and its cell the value the
// report shows (0 where it shows "-").
TEST(Contenuto, StratiHasTheColumnsOfTheReportsTables) {
  const auto strati = calcolati(10, {{1.5, 17, 5, 26, 0}, {2, 18, 10, 30, 1}});
  const parti_spinta p = calcola_parti(stratigrafia_del_file(strati));
  const cartella libro = libro_di({"spinta 1.0", "2026-01-01", "", "a.dat", 0}, strati);
  const foglio& f = di(libro, "Strati");
  std::vector<chiave_colonna> chiavi{chiave_colonna::spessore, chiave_colonna::gamma,
                                     chiave_colonna::c, chiave_colonna::phi,
                                     chiave_colonna::sotto_falda};
  for (const auto& tabella : {colonne_facce(), colonne_strato()})
    chiavi.insert(chiavi.end(), tabella.begin(), tabella.end());
  int k = 1;
  for (chiave_colonna chiave : chiavi) {
    const colonna& c = colonna_di(chiave);
    for (faccia lato : {faccia::tetto, faccia::fondo}) {
      std::string testa(c.intestazione);
      if (c.per_faccia) testa += lato == faccia::tetto ? " al tetto" : " al fondo";
      testa += c.decimali == si_no ? " (0/1)" : " [" + std::string(c.unita) + "]";
      const cella* h = trova(f, 2, k);
      ASSERT_NE(h, nullptr) << testa;
      EXPECT_EQ(h->testo, testa);
      for (std::size_t i = 0; i < strati.size(); ++i) {
        const cella* x = trova(f, 3 + static_cast<int>(i), k);
        const double atteso = c.valore({strati[i], p.strati[i]}, lato).value_or(0);
        ASSERT_NE(x, nullptr) << testa << " " << i;
        EXPECT_EQ(x->numero, valore_della_figura(atteso)) << testa << " layer " << i + 1;
      }
      ++k;
      if (!c.per_faccia) break;
    }
  }
  // after the report's last column, what the parts of the thrust are
  // worked out from, and nothing else
  for (const char* testa :
       {"Mw [kN·m/m]", "σa con q = 0 al tetto [kPa]", "σa con q = 0 al fondo [kPa]",
        "S con q = 0 [kN/m]", "M con q = 0 [kN·m/m]"}) {
    const cella* h = trova(f, 2, k++);
    ASSERT_NE(h, nullptr) << testa;
    EXPECT_EQ(h->testo, testa);
  }
  EXPECT_EQ(trova(f, 2, k), nullptr);
}

// A paragraph (lines up to an empty one) is one cell, merged over as many
// columns as its widest line needs and as high as its lines; paragraphs
// stand an empty row apart. Here no column has a width of its own, so each
// is 8.43 characters wide: 30 characters take four.
TEST(Contenuto, EachParagraphIsOneMergedCell) {
  foglio f{"prova", {}, 0, 0, {}, {}};
  compositore c{f};
  const std::string trenta(30, 'x');
  EXPECT_EQ(c.note(2, trenta + "\nbreve\n\nultimo\n"), 5);
  f = finito(std::move(f));
  ASSERT_EQ(f.celle.size(), 2u);
  const cella& primo = f.celle[0];
  EXPECT_EQ(primo.riga, 2);
  EXPECT_EQ(primo.testo, trenta + "\nbreve");
  EXPECT_EQ(primo.fine_unione, 3);
  EXPECT_EQ(primo.linee, 2);
  const cella& secondo = f.celle[1];
  EXPECT_EQ(secondo.riga, 4);
  EXPECT_EQ(secondo.testo, "ultimo");
  EXPECT_EQ(secondo.fine_unione, 0);
  EXPECT_EQ(secondo.linee, 1);
}

// The page header holds 255 bytes with its "&C", and reads "&" as a code:
// each "&" is doubled, and a longer title is cut at a whole character and
// never between the two "&" of one.
TEST(Contenuto, ThePageHeaderDoublesEachAmpersandAndHoldsIn255Bytes) {
  const std::string a252(252, 'a');
  std::string e126;
  for (int i = 0; i < 126; ++i) e126 += "è";  // 252 bytes
  const struct {
    std::string titolo, testata;
  } casi[] = {
      {"Muro & co &P", "&CMuro && co &&P"},
      {"", "&C"},
      {a252 + "a", "&C" + a252 + "a"},                        // 255 bytes exactly
      {a252 + "ab", "&C" + a252 + "a"},                       // one byte too many
      {a252 + "&", "&C" + a252},                              // "&&" would make 256
      {e126 + "èè", "&C" + e126},                             // 254 bytes, and "è" is two
      {std::string(200, '&'), "&C" + std::string(252, '&')},  // 126 whole "&&"
  };
  for (const auto& c : casi) {
    const std::string t = testata_di_pagina(c.titolo);
    EXPECT_EQ(t, c.testata) << c.titolo;
    EXPECT_LE(t.size(), massimo_testata);
  }
}

}  // namespace

namespace {

// The columns' widths are worked out from the decimals of each look, the
// workbook shows its number format: the two must agree.
TEST(Contenuto, EachLooksDecimalsAreThoseOfItsNumberFormat) {
  for (const formato_aspetto& f : formati_aspetto) {
    if (f.numeri == nullptr) {
      EXPECT_EQ(f.decimali, 0) << static_cast<int>(f.a);
      continue;
    }
    const std::string_view sezione =
        std::string_view(f.numeri).substr(0, std::string_view(f.numeri).find(';'));
    const std::size_t punto = sezione.find('.');
    const std::size_t cifre = punto == std::string_view::npos ? 0 : sezione.size() - punto - 1;
    EXPECT_EQ(cifre, static_cast<std::size_t>(f.decimali)) << f.numeri;
  }
}

}  // namespace
