#include "text/frequency_text.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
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

// Each frequency as the drawings and as the summaries write it: the unit is the largest
// that leaves 1 or more, but the drawings stop at GHz and keep ten digits in the shortest
// form, where the summaries go on to THz and keep six without an exponent.
TEST(AppendHertz, DrawingsAndSummaries) {
  struct Case {
    double hz;
    std::string_view drawing;
    std::string_view summary;
  };
  const Case kCases[] = {
      {1e9, "1 GHz", "1 GHz"},
      {2.4e9, "2.4 GHz", "2.4 GHz"},
      {-2.45e9, "-2.45 GHz", "-2.45 GHz"},  // the unit by the magnitude
      {915e6, "915 MHz", "915 MHz"},
      {73190800, "73.1908 MHz", "73.1908 MHz"},
      {1500, "1.5 kHz", "1.5 kHz"},
      {999.5, "999.5 Hz", "999.5 Hz"},
      {0, "0 Hz", "0 Hz"},
      {0.5, "0.5 Hz", "0.5 Hz"},
      {0.00123456789, "0.00123456789 Hz", "0.00123457 Hz"},
      {1e-5, "1e-05 Hz", "0.00001 Hz"},  // the general form's exponent
      {1.23456789012e9, "1.23456789 GHz", "1.23457 GHz"},
      // Rounding up to the next unit's 1 keeps the unit picked before rounding.
      {999999999, "999.999999 MHz", "1000 MHz"},
      {999.9995, "999.9995 Hz", "1000 Hz"},
      {3e12, "3000 GHz", "3 THz"},
      {1e18, "1000000000 GHz", "1000000 THz"},
      // Beyond the fixed point's buffer.
      {1e300, "1e+291 GHz", "? THz"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.drawing);
    EXPECT_EQ(HertzText(c.hz, kDrawingHertz), c.drawing);
    std::string summary = "Port 1: ";
    AppendHertz(c.hz, kSummaryHertz, summary);
    EXPECT_EQ(summary, "Port 1: " + std::string(c.summary));  // appended, the start kept
  }
}

// The window's axis takes the unit alone; NaN and an empty range fall to Hz.
TEST(UnitOfHertz, UpToTheLargestAsked) {
  EXPECT_STREQ(UnitOfHertz(2e12, LargestUnit::kGigahertz).name, "GHz");
  EXPECT_EQ(UnitOfHertz(2e12, LargestUnit::kTerahertz).hz, 1e12);
  EXPECT_STREQ(UnitOfHertz(1e3, LargestUnit::kGigahertz).name, "kHz");
  EXPECT_STREQ(UnitOfHertz(999.99, LargestUnit::kGigahertz).name, "Hz");
  EXPECT_STREQ(UnitOfHertz(std::numeric_limits<double>::quiet_NaN(), LargestUnit::kTerahertz).name,
               "Hz");
}

}  // namespace
}  // namespace koberlin
