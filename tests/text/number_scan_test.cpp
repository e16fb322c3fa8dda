#include "text/number_scan.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace koberlin {
namespace {

// Each text is the number, then what follows it, which the scan leaves; an empty number
// means that the text starts with none.
TEST(NumberScan, FindsTheNumberAndItsParts) {
  struct Case {
    NumberGrammar grammar;
    std::string_view number;
    std::string_view after;
    bool negative;
    std::string_view whole;
    std::string_view fraction;
    int exponent;
  } const cases[] = {
      {kFileNumber, "-12.50e+3", " 7", true, "12", "50", 3},
      {kTypedNumber, "-12.50e+3", " 7", true, "12", "50", 3},
      {kFileNumber, "+.5", "x", false, "", "5", 0},
      {kFileNumber, "5.", "x", false, "5", "", 0},
      {kFileNumber, "1.2", ".3", false, "1", "2", 0},
      {kFileNumber, "1e5", "e5", false, "1", "", 5},
      {kFileNumber, "0.5E-07", "", false, "0", "5", -7},
      {kFileNumber, "12345678901234567890", "\x80", false, "12345678901234567890", "", 0},
      {kTypedNumber, ".", "", false, "", "", 0},  // a point alone reads 0 where typed
      {kFileNumber, "", ".", false, "", "", 0},
      {kTypedNumber, ".e5", "", false, "", "", 5},
      {kFileNumber, "", ".e5", false, "", "", 0},
      {kFileNumber, "", "5.e", false, "", "", 0},  // an exponent letter needs its digits
      {kTypedNumber, "", "1e+", false, "", "", 0},
      {kTypedNumber, "1e$1F", "g", false, "1", "", 31},
      {kTypedNumber, "1E-$a", "", false, "1", "", -10},
      {kTypedNumber, "", "1e$", false, "", "", 0},
      {kTypedNumber, "", "1e$-1", false, "", "", 0},  // the sign comes before the "$"
      {kFileNumber, "", "1e$1F", false, "", "", 0},
      {kFileNumber, "1e99999999999", "", false, "1", "", kExponentCap},
      {kTypedNumber, "-1e-$FFFFFFFFFFFF", "", true, "1", "", -kExponentCap},
      {kFileNumber, "", "-", true, "", "", 0},
      {kFileNumber, "", "--1", true, "", "", 0},
      {kTypedNumber, "", " 1", false, "", "", 0},  // spaces are the caller's to skip
      {kFileNumber, "", "\t1", false, "", "", 0},
  };
  for (const Case& c : cases) {
    const std::string text = std::string(c.number) + std::string(c.after);
    SCOPED_TRACE("\"" + text + "\" " + (c.grammar.bare_point ? "typed" : "file"));
    const ScannedNumber scanned = ScanNumber(text.data(), text.data() + text.size(), c.grammar);
    EXPECT_EQ(scanned.negative, c.negative);
    if (c.number.empty()) {
      EXPECT_EQ(scanned.end, nullptr);
      continue;
    }
    EXPECT_EQ(scanned.end, text.data() + c.number.size());
    EXPECT_EQ(scanned.whole, c.whole);
    EXPECT_EQ(scanned.fraction, c.fraction);
    EXPECT_EQ(scanned.exponent, c.exponent);
    EXPECT_EQ(scanned.hex_exponent, c.number.find('$') != std::string_view::npos);
    // The mantissa is the number without its sign and exponent, the point included.
    const std::string_view mantissa = c.number.substr(c.number.find_first_not_of("+-"));
    EXPECT_EQ(scanned.Mantissa(), mantissa.substr(0, mantissa.find_first_of("eE")));
    EXPECT_EQ(scanned.Mantissa().data(), text.data() + (c.number.size() - mantissa.size()));
  }
}

TEST(NumberScan, SkipDigitsStopsAtTheFirstOtherByte) {
  // Every byte value after runs of 0 to 20 digits of every value, so each lane of an eight-byte
  // step meets it, with and without eight bytes left to read.
  for (int stop = 0; stop < 256; ++stop) {
    if (stop >= '0' && stop <= '9') continue;
    for (std::size_t run = 0; run <= 20; ++run) {
      for (std::size_t tail : {0U, 1U, 9U}) {
        std::string text;
        for (std::size_t i = 0; i < run; ++i)
          text += static_cast<char>('0' + (i + static_cast<std::size_t>(stop)) % 10);
        text += static_cast<char>(stop);
        text.append(tail, '5');
        const char* const end = SkipDigits(text.data(), text.data() + text.size());
        ASSERT_EQ(end - text.data(), static_cast<std::ptrdiff_t>(run))
            << "byte " << stop << " after " << run << " digits";
      }
    }
  }
  for (std::size_t run = 0; run <= 20; ++run) {
    const std::string digits(run, '3');
    EXPECT_EQ(SkipDigits(digits.data(), digits.data() + run), digits.data() + run);
  }
}

}  // namespace
}  // namespace koberlin
