#include "numeri/opzione.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// Words that the grammar takes, with their value: the decimal rounded once
// to the nearest double, not to a float, so that 0.1 is
// 0.1000000000000000055511151231257827 and not the float
// 0.100000001490116119384765625. A value is kept while a float holds it:
// FLT_MAX is (2 - 2^-23) x 2^127 = 3.40282346638528859811704183484516925440e38,
// and a decimal below FLT_MAX plus half its step, 2^103, rounds to it as a
// float: 3.4028235e38 does. Below the range of a float a value is still the
// double's (1e-46); below the least double, 2^-1074, by less than half of it
// a value is 0.
TEST(NumeroDiOpzione, DecimalWordsAndTheirValue) {
  const struct {
    std::string parola;
    double valore;
  } casi[] = {
      {"5", 5},
      {"5.", 5},
      {".5", 0.5},
      {"5.25", 5.25},
      {"+5", 5},
      {"-5", -5},
      {"0", 0},
      {"-0", -0.0},
      {"1e2", 100},
      {"1E2", 100},
      {"2.5e+1", 25},
      {".5e-1", 0.05},
      {"5.e0", 5},
      {"0.1", 0.1},
      {"0.0992", 0.0992},
      {"007", 7},
      {"3.4028235e38", 3.4028235e38},
      {"1e-46", 1e-46},
      {"1.4e-45", 1.4e-45},
      {"-1e-400", -0.0},
  };
  for (const auto& c : casi) {
    const auto v = numero_di_opzione(c.parola);
    ASSERT_TRUE(v.has_value()) << c.parola;
    EXPECT_EQ(*v, c.valore) << c.parola;
    EXPECT_EQ(std::signbit(*v), std::signbit(c.valore)) << c.parola;
  }
  EXPECT_EQ(numero_di_opzione("0.1"), 0.1000000000000000055511151231257827);
  EXPECT_NE(numero_di_opzione("0.0992"), double{0.0992f});
}

// A value stored as a float is the decimal rounded once, to the float: just
// above the midpoint 1 + 2^-24 = 1.000000059604644775390625 between 1 and
// the next float, the decimal is the next float, where rounding it to the
// double first lands on the midpoint itself, and that tie goes to 1. The
// grammar and the range are numero_di_opzione's.
TEST(NumeroDiOpzione, AFloatsValueRoundedOnce) {
  const std::string sopra = "1.0000000596046447753906251";
  EXPECT_EQ(float_di_opzione(sopra), std::nextafter(1.0f, 2.0f));
  EXPECT_EQ(static_cast<float>(*numero_di_opzione(sopra)), 1.0f);  // two roundings
  EXPECT_EQ(float_di_opzione("0.1"), 0.1f);
  EXPECT_EQ(float_di_opzione("3.4028235e38"), std::numeric_limits<float>::max());
  for (const char* parola : {"3.4028236e38", "1e999", "0x10", "inf", "nan", "", "5 "})
    EXPECT_FALSE(float_di_opzione(parola).has_value()) << parola;
}

// Everything else, and every value that is not finite in a float, is not a
// number of an option.
TEST(NumeroDiOpzione, NotTheGrammarOrNotFiniteIsNothing) {
  const std::string cento_mila_zeri = "1" + std::string(100000, '0');
  for (const std::string& parola : {std::string(""),         std::string("."),
                                    std::string("+"),        std::string("-."),
                                    std::string("e5"),       std::string(".e5"),
                                    std::string("5e"),       std::string("5e+"),
                                    std::string("5.5.5"),    std::string("1e2.5"),
                                    std::string("0x10"),     std::string("0X1p4"),
                                    std::string("inf"),      std::string("-inf"),
                                    std::string("infinity"), std::string("nan"),
                                    std::string("NAN"),      std::string("1e999"),
                                    std::string("-1e39"),    std::string("3.4028236e38"),
                                    cento_mila_zeri,         std::string(" 5"),
                                    std::string("5 "),       std::string("5,5"),
                                    std::string("dieci"),    std::string("5f"),
                                    std::string("++5"),      std::string(std::string("5\0", 2))})
    EXPECT_FALSE(numero_di_opzione(parola).has_value()) << parola.substr(0, 20);
}

// The grammar alone: a number past a float's range is still written as a number.
TEST(NumeroDiOpzione, WrittenAsANumberWhateverItsValue) {
  const std::string cento_mila_zeri = "1" + std::string(100000, '0');
  for (const std::string& parola :
       {std::string("1e999"), std::string("-1e39"), std::string("3.4028236e38"), cento_mila_zeri,
        std::string("5"), std::string(".5e-1")})
    EXPECT_TRUE(scritto_come_numero(parola)) << parola.substr(0, 20);
  for (const std::string& parola : {std::string("inf"), std::string("nan"), std::string("0x10"),
                                    std::string("."), std::string(" 5"), std::string("")})
    EXPECT_FALSE(scritto_come_numero(parola)) << parola;
}

}  // namespace
