#include "numeri/piu_breve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

const double inf = std::numeric_limits<double>::infinity();
const float inf_f = std::numeric_limits<float>::infinity();

TEST(PiuBreve, ShortestForms) {
  const struct {
    std::string testo, atteso;
  } casi[] = {
      // doubles, as the report's CSV writes them
      {piu_breve(double{0.1f}), "0.10000000149011612"},
      {piu_breve(0.1), "0.1"},
      {piu_breve(18.0), "18"},
      {piu_breve(1e-7), "1e-07"},
      {piu_breve(-0.0), "0"},  // no figure prints as "-0"
      {piu_breve(-inf), "-Infinity"},
      {piu_breve(std::copysign(std::nan(""), -1.0)), "-NaN"},
      // floats, as ricalcola writes a derived surcharge: the float nearest
      // 21.0000043907 is 21.000003814697266, between 21.0000019 and
      // 21.0000057, so seven decimals read back as no other float
      {piu_breve(0.1f), "0.1"},
      {piu_breve(21.000003814697266f), "21.000004"},
      {piu_breve(1e-7f), "1e-07"},
      {piu_breve(-0.0f), "0"},
      {piu_breve(-1e-45f), "-1e-45"},
      {piu_breve(-inf_f), "-inf"},
      {piu_breve(std::numeric_limits<float>::quiet_NaN()), "nan"},
  };
  for (const auto& c : casi) EXPECT_EQ(c.testo, c.atteso);
}

TEST(PiuBreve, ReadsBackAsTheSameValue) {
  for (double v :
       {1.0 / 3, 2.0 / 3 * 1e300, 5e-324, double{36.87f}, -123.456, 1e22, -2.2250738585072014e-308})
    EXPECT_EQ(std::strtod(piu_breve(v).c_str(), nullptr), v) << piu_breve(v);
  for (float v : {1.0f / 3, 3.4028235e38f, 1e-45f, 36.87f, -123.456f})
    EXPECT_EQ(std::strtof(piu_breve(v).c_str(), nullptr), v) << piu_breve(v);
}

// A figure's text: a float's value as the float's shortest form, however it
// was reached; any other value as printf's "%.7g" writes it, which is the
// C library's own rounding to seven significant digits.
TEST(TestoDellaFigura, AFloatAsItselfAnythingElseToSevenDigits) {
  const struct {
    double valore;
    std::string atteso;
  } casi[] = {
      {double{1.2f}, "1.2"},              // a stored thickness, widened
      {double{22.972881f}, "22.972881"},  // a stored sa1: eight digits give it back
      {double{1.2f} + double{2.3f}, "3.5"},
      {double{0.1f} + double{0.2f}, "0.3"},  // 0.30000000447034836, no float
      {0.0992, "0.0992"},                    // the double of a typed option
      {2.0 / 3, "0.6666667"},
      {34.405389816, "34.40539"},
      {34.405390441, "34.40539"},
      {1234567.8, "1234568"},
      {12345678.9, "1.234568e+07"},
      {-0.0, "0"},
      {-1e-9, "-1e-09"},
      {inf, "Infinity"},
      {std::copysign(std::nan(""), -1.0), "-NaN"},
  };
  for (const auto& c : casi) EXPECT_EQ(testo_della_figura(c.valore), c.atteso) << c.valore;
  for (double v : {2.0 / 3, 13.333333333333336, 6.750000012432293, 96.88976289397262, -4.0017671585,
                   1e-5 / 3, 7e20 / 3}) {
    char atteso[32];
    std::snprintf(atteso, sizeof atteso, "%.7g", v);
    EXPECT_EQ(testo_della_figura(v), atteso) << v;
  }
}

// The workbook's value of a figure is what its text reads back as, so that
// the cell and the CSV hold one number.
TEST(TestoDellaFigura, TheWorkbooksValueIsTheTextsValue) {
  for (double v : {double{1.2f}, double{22.972881f}, 2.0 / 3, 0.0992, 34.405389816, 9.0000009,
                   -4.0017671585, 0.0})
    EXPECT_EQ(valore_della_figura(v), std::strtod(testo_della_figura(v).c_str(), nullptr)) << v;
  EXPECT_EQ(valore_della_figura(double{1.2f}), 1.2);
  EXPECT_EQ(valore_della_figura(34.405390441), 34.40539);
  EXPECT_TRUE(std::isinf(valore_della_figura(-inf)));
}

}  // namespace
