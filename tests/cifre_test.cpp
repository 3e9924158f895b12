#include "model/cifre.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

namespace {

std::string come_printf(double v) {
  char testo[512];
  std::snprintf(testo, sizeof testo, "%f", v);
  return testo;
}

TEST(CifreFisse, KnownValues) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    double valore;
    const char* testo;
  } casi[] = {
      {2, "2.000000"},
      {-3.25, "-3.250000"},
      {-0.0, "-0.000000"},
      {0.0000005, "0.000000"},  // below half a millionth: ties to even, 0
      {0.0000015, "0.000002"},
      {1.0 / 3, "0.333333"},
      {double{1e30f}, "1000000015047466219876688855040.000000"},
      {std::numeric_limits<double>::infinity(), "inf"},
      {-std::numeric_limits<double>::infinity(), "-inf"},
      {nan, "nan"},
      {std::copysign(nan, -1.0), "-nan"},
  };
  for (const auto& c : casi) EXPECT_STREQ(in_cifre_fisse(c.valore).testo, c.testo);
}

// Every stored value is a float: across the whole range of float bit
// patterns, every exponent and both signs, the digits match printf's.
TEST(CifreFisse, SameAsPrintfAcrossFloats) {
  int diversi = 0;
  for (std::uint64_t bit = 0; bit <= 0xffffffffu && diversi < 5; bit += 9973) {
    const float v = std::bit_cast<float>(static_cast<std::uint32_t>(bit));
    const std::string atteso = come_printf(v);
    if (atteso != in_cifre_fisse(v).testo) {
      ++diversi;
      ADD_FAILURE() << "bits " << bit << ": printf " << atteso << ", got "
                    << in_cifre_fisse(v).testo;
    }
  }
}

TEST(CifreFisse, LargestDoubleFits) {
  const double massimo = std::numeric_limits<double>::max();
  EXPECT_EQ(in_cifre_fisse(-massimo).testo, come_printf(-massimo));
}

}  // namespace
