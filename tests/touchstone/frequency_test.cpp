#include "touchstone/frequency.h"

#include <gtest/gtest.h>

#include <string>

namespace koberlin::touchstone {
namespace {

Frequency Read(const char* token, int power = 0) {
  Frequency f;
  EXPECT_TRUE(f.Read(token, power)) << token;
  return f;
}

TEST(Frequency, PlainDecimalInHertz) {
  struct Case {
    const char* token;
    int power;
    const char* hertz;
  } const cases[] = {
      {"1.234567891234", 9, "1234567891.234"},
      {"0.5", 0, "0.5"},
      {"-0.0", 6, "0"},
      {"00120.500", 3, "120500"},
      {"1e-3", 0, "0.001"},
      {".25E+2", 3, "25000"},
      {"5.", 9, "5000000000"},
      {"-7e1", 0, "-70"},
      {"0.000123", 3, "0.123"},
  };
  for (const Case& c : cases) {
    std::string out;
    Read(c.token, c.power).AppendHertz(out);
    EXPECT_EQ(out, c.hertz) << c.token;
  }
  Frequency f;
  for (const char* bad : {"", ".", "-", "1e", "1e+", "1x", "1.2.3", "1e101", "1e-101"}) {
    EXPECT_FALSE(f.Read(bad, 0)) << bad;
  }
}

TEST(Frequency, ComparesExactly) {
  const char* ascending[] = {
      "-2", "-1.5", "0", "1e-30", "0.999999999999999999999", "1", "1.00000000000000000001",
      "10", "1e20"};
  for (std::size_t i = 0; i < std::size(ascending); ++i) {
    for (std::size_t j = 0; j < std::size(ascending); ++j) {
      EXPECT_EQ(Read(ascending[i]) < Read(ascending[j]), i < j)
          << ascending[i] << " < " << ascending[j];
    }
  }
  EXPECT_FALSE(Read("1.5", 9) < Read("1500", 6));
  EXPECT_FALSE(Read("1500", 6) < Read("1.5", 9));
}

}  // namespace
}  // namespace koberlin::touchstone
