#include "model/parole.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

TEST(PrendiParola, TakesWordsBetweenCLocaleWhiteSpace) {
  std::string_view resto = " \t\n\n12 34\r\n\v\fabc\xa0x ";
  EXPECT_EQ(prendi_parola(resto), "12");
  EXPECT_EQ(resto, " 34\r\n\v\fabc\xa0x ");
  EXPECT_EQ(prendi_parola(resto), "34");
  EXPECT_EQ(prendi_parola(resto), "abc\xa0x");  // no other byte is white space
  EXPECT_EQ(prendi_parola(resto), "");
  EXPECT_EQ(resto, "");
  for (int c = 0; c < 256; ++c)
    EXPECT_EQ(spazio(static_cast<char>(c)), c == ' ' || (c >= 9 && c <= 13)) << c;
}

TEST(InteroDaParola, AcceptsSignedDecimalWithin32Bits) {
  const struct {
    const char* parola;
    std::int32_t valore;
  } casi[] = {
      {"4", 4},
      {"+4", 4},
      {"0004", 4},
      {"-3", -3},
      {"0", 0},
      {"2147483647", 2147483647},
      {"-2147483648", std::numeric_limits<std::int32_t>::min()},
  };
  for (const auto& c : casi) EXPECT_EQ(intero_da_parola(c.parola), c.valore) << c.parola;
}

TEST(InteroDaParola, RefusesAnythingElse) {
  for (const char* parola : {"2147483648", "-2147483649", "99999999999", "4.5", "3x", "abc", "-",
                             "+", "", "+-4", "-+4", "--4", "1e2", "2,5", " 4", "0x10"})
    EXPECT_EQ(intero_da_parola(parola), std::nullopt) << '"' << parola << '"';
}

TEST(DecimaleDaParola, AcceptsWhatStrtofAcceptsInFull) {
  const struct {
    const char* parola;
    float valore;
  } casi[] = {
      {"2.5", 2.5f},
      {"1e2", 100.0f},
      {".5", 0.5f},
      {"-3.25", -3.25f},
      {"+2", 2.0f},
      {"4", 4.0f},
      {"0.1", 0.1f},
      {"1e99", std::numeric_limits<float>::infinity()},
      {"-inf", -std::numeric_limits<float>::infinity()},
  };
  for (const auto& c : casi) EXPECT_EQ(decimale_da_parola(c.parola), c.valore) << c.parola;
  const auto nan = decimale_da_parola("nan");
  ASSERT_TRUE(nan.has_value());
  EXPECT_TRUE(std::isnan(*nan));
}

TEST(DecimaleDaParola, RefusesPartialNumbers) {
  for (const char* parola : {"2,5", "3x", "abc", "-", "", ".", "e5", "1e", "2.5.1"})
    EXPECT_EQ(decimale_da_parola(parola), std::nullopt) << '"' << parola << '"';
}

// The same value, NaN sign included, as strtof gives for the whole word.
void come_strtof(const std::string& parola) {
  char* fine = nullptr;
  const float atteso = std::strtof(parola.c_str(), &fine);
  ASSERT_EQ(*fine, '\0') << parola;
  const auto valore = decimale_da_parola(parola);
  ASSERT_TRUE(valore.has_value()) << parola;
  if (std::isnan(atteso)) {
    EXPECT_TRUE(std::isnan(*valore)) << parola;
    EXPECT_EQ(std::signbit(*valore), std::signbit(atteso)) << parola;
  } else {
    EXPECT_EQ(std::bit_cast<std::uint32_t>(*valore), std::bit_cast<std::uint32_t>(atteso))
        << parola;
  }
}

TEST(DecimaleDaParola, SameValueAsStrtof) {
  for (const char* parola : {"1e-45",
                             "7e-46",
                             "1e-50",
                             "-1e-50",
                             "3.4028235e38",
                             "3.4028236e38",
                             "1e39",
                             "-1e39",
                             "+1.5",
                             "0x1p3",
                             "-0x1.8p-1",
                             "INF",
                             "Infinity",
                             "-nan",
                             "nan(123)",
                             "1.00000005960464477539062",
                             "0.1",
                             "-0",
                             "00000000000000000000000000000001.5",
                             "1E+2"})
    come_strtof(parola);
  std::uint32_t bit = 12345;
  for (int i = 0; i < 20000; ++i) {
    bit = bit * 1664525u + 1013904223u;
    const float v = std::bit_cast<float>(bit);
    char testo[128];
    for (const char* formato : {"%.9g", "%f", "%.3e"}) {
      std::snprintf(testo, sizeof testo, formato, double{v});
      come_strtof(testo);
    }
  }
}

}  // namespace
