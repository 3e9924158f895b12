// What the workbook's sheets hold, before libxlsxwriter writes them.

#include "foglio/contenuto.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/strati_prova.h"

namespace {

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

// A SUM over no layers would run back over the head row and its own cell.
TEST(Contenuto, WithoutLayersTheTotalsAreZeroNotSums) {
  const cartella c = componi_cartella({"spinta 1.0", "2026-01-01", "", "vuoto.dat", 0}, {});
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
  const cartella c = componi_cartella({"spinta 1.0", "2026-01-01", "Muro", "a.dat", 0}, strati);
  EXPECT_EQ(c.titolo, "Muro");
  const foglio& f = di(c, "Strati");
  const cella* z0 = trova(f, 3, 13);
  const cella* y = trova(f, 3, 17);
  ASSERT_NE(z0, nullptr);
  ASSERT_NE(y, nullptr);
  const double sa1 = strati[0].sa1, sa2 = strati[0].sa2;
  EXPECT_EQ(z0->genere, genere_cella::formula);
  EXPECT_EQ(z0->testo, "=IF(L4<0,IF(M4<=0,B4,B4*(-L4)/(M4-L4)),0)");
  EXPECT_DOUBLE_EQ(z0->numero, 2 * -sa1 / (sa2 - sa1));
  EXPECT_NEAR(z0->numero, 1.9257, 1e-3);
  EXPECT_NE(y->testo.find("$B$1"), std::string::npos);
  const double z = z0->numero;
  EXPECT_DOUBLE_EQ(y->numero, 2 - (z + 2 * (2 - z) / 3));  // a third of the triangle up
}

}  // namespace
