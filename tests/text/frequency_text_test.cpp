#include "text/frequency_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace koberlin {
namespace {

TEST(ReadSiFrequency, NumbersWithAndWithoutPrefix) {
  struct Case {
    std::string_view text;
    std::optional<double> hz;
  };
  const Case kCases[] = {
      {"50", 50},
      {"0", 0},
      {"2.45G", 2.45e9},  // one decimal: the double nearest 2.45e9
      {"2.45GHz", 2.45e9},
      {"2450M", 2.45e9},
      {"915k", 915e3},
      {"0.1T", 1e11},
      {".5G", 5e8},
      {"1.5e9", 1.5e9},
      {"1.5E+9Hz", 1.5e9},
      {"100Hz", 100},
      {"12.", 12},
      {"1.000000000000000000000000001G", 1e9},
      // refused
      {"", std::nullopt},
      {"G", std::nullopt},
      {"Hz", std::nullopt},
      {"-1G", std::nullopt},
      {"+1G", std::nullopt},
      {" 1G", std::nullopt},
      {"1G ", std::nullopt},
      {"1 G", std::nullopt},
      {"1g", std::nullopt},  // not a prefix
      {"1m", std::nullopt},  // milli: not a frequency anyone sweeps
      {"1K", std::nullopt},
      {"1e3k", std::nullopt},  // a prefix and an exponent
      {"1GG", std::nullopt},
      {"1Hzk", std::nullopt},
      {"1hz", std::nullopt},
      {"inf", std::nullopt},
      {"nan", std::nullopt},
      {"1e400", std::nullopt},  // beyond a double
      {"1e", std::nullopt},
      {"1.2.3", std::nullopt},
      {"1-2", std::nullopt},
      {"0x10", std::nullopt},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ReadSiFrequency(c.text), c.hz);
  }
}

// A prefixed number gives exactly the double of the number written out.
TEST(ReadSiFrequency, APrefixIsExactAsTheDecimalWrittenOut) {
  EXPECT_EQ(ReadSiFrequency("2.4000000000000004G"), 2.4000000000000004e9);
  EXPECT_EQ(ReadSiFrequency("0.3T"), 0.3e12);
  // 8.2 × 1e6 would round twice, to 8199999.999999999.
  EXPECT_EQ(ReadSiFrequency("8.2M"), 8.2e6);
  EXPECT_EQ(ReadSiFrequency("8.2G"), 8.2e9);
  EXPECT_NE(8.2 * 1e6, 8.2e6);
}

}  // namespace
}  // namespace koberlin
