#include "console/ingresso.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "tests/processo.h"

namespace {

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

// An input whose whole text is already written and closed.
class Testo : public ::testing::Test {
 protected:
  ingresso da(const std::string& testo) {
    const int fd = file_in_memoria(testo);
    aperti_.push_back(fd);
    ingresso in;
    in.fd = fd;
    return in;
  }
  void TearDown() override {
    for (int fd : aperti_) ::close(fd);
  }

 private:
  std::vector<int> aperti_;
};

TEST_F(Testo, WordsSkipEveryKindOfWhiteSpace) {
  ingresso in = da(" \t\n\n12 34\r\n\v\fabc");
  EXPECT_EQ(prossima_parola(in), "12");
  EXPECT_EQ(prossima_parola(in), "34");
  EXPECT_EQ(prossima_parola(in), "abc");
  EXPECT_EQ(prossima_parola(in), std::nullopt);
  EXPECT_EQ(prossima_parola(in), std::nullopt);
}

TEST_F(Testo, DiscardingTheLineKeepsTheNextOne) {
  ingresso in = da("x y z\nnext\nlast");
  EXPECT_EQ(prossima_parola(in), "x");
  scarta_riga(in);
  EXPECT_EQ(prossima_parola(in), "next");
  scarta_riga(in);  // only the line feed after "next" is left of its line
  EXPECT_EQ(prossima_parola(in), "last");
  scarta_riga(in);  // at end of input it returns
  EXPECT_EQ(prossima_parola(in), std::nullopt);
}

TEST_F(Testo, NumberAnswersReportRefusalsAndEnd) {
  ingresso in = da("3 2,5\n");
  auto r = leggi_intero(in);
  EXPECT_FALSE(r.fine_ingresso);
  EXPECT_EQ(r.valore, 3);
  r = leggi_intero(in);
  EXPECT_FALSE(r.fine_ingresso);
  EXPECT_EQ(r.valore, std::nullopt);
  EXPECT_TRUE(leggi_decimale(in).fine_ingresso);
}

TEST_F(Testo, WordLongerThanOneReadBlock) {
  const std::string lunga(200000, '7');
  ingresso in = da("  " + lunga + " 8");
  EXPECT_EQ(prossima_parola(in), lunga);
  EXPECT_EQ(prossima_parola(in), "8");
}

}  // namespace
