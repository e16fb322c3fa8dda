#include "text/format_eng.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "tests/support/digits.h"

namespace koberlin {
namespace {

using test::C6;
using test::R6;

// x plus or minus one unit in its last place: the neighbouring Real6 values of a positive
// x, except that below a power of two it steps two values down.
Real6 NextUp(Real6 x) {
  return Real6::Store(x.Load() + Extended::FromSignificand(1, x.Load().Unpack().exponent - 39));
}
Real6 NextDown(Real6 x) {
  return Real6::Store(x.Load() - Extended::FromSignificand(1, x.Load().Unpack().exponent - 39));
}

struct EngCase {
  const char* value;
  const char* ohms;
  const char* empty;
  const char* db;
  const char* degs;
};

constexpr EngCase kEngExamples[] = {
    {"0", "0 ohms", "0", "0 dB", "0 degs"},
    {"1", "1.000 ohms", "1.000", "1.000 dB", "1.000 degs"},
    {"-1500", "-1.500 kohms", "-1500.000", "-1500.000 dB", "-1.500 kdegs"},
    {"1234.5678", "1.235 kohms", "1234.568", "1234.568 dB", "1.235 kdegs"},
    {"999.9996", "1000.000 ohms", "1000.000", "1000.000 dB", "1000.000 degs"},
    {"999.9995", "999.999 ohms", "999.999", "999.999 dB", "999.999 degs"},
    {"999999.9996", "1000.000 kohms", "1000000.000", "1000000.000 dB", "1000.000 kdegs"},
    {"2.5e9", "2.500 Gohms", "2500000000.000", "2500000000.000 dB", "2.500 Gdegs"},
    {"1e12", "1000.000 Gohms", "1000000000000.000", "1000000000000.000 dB", "1000.000 Gdegs"},
    {"0.5", "500.000 mohms", "0.500", "0.500 dB", "500.000 mdegs"},
    {"0.001", "1000.000 uohms", "0.001", "0.001 dB", "1000.000 udegs"},
    {"0.00100001", "1.000 mohms", "0.001", "0.001 dB", "1.000 mdegs"},
    {"1e-6", "1000.000 nohms", "0.000", "0.000 dB", "1000.000 ndegs"},
    {"1e-9", "1.000 nohms", "0.000", "0.000 dB", "1.000 ndegs"},
    {"1e-13", "0.100 pohms", "0.000", "0.000 dB", "0.100 pdegs"},
    {"1e-20", "0.000 pohms", "0.000", "0.000 dB", "0.000 pdegs"},
    {"-0.0004", "-400.000 uohms", "-0.000", "-0.000 dB", "-400.000 udegs"},
    {"0.0625", "62.500 mohms", "0.063", "0.063 dB", "62.500 mdegs"},
    {"49.99999", "50.000 ohms", "50.000", "50.000 dB", "50.000 degs"},
};

TEST(FormatEngTest, WorkedExamples) {
  for (const EngCase& c : kEngExamples) {
    SCOPED_TRACE(std::string("value ") + c.value);
    const Real6 v = R6(c.value);
    EXPECT_EQ(FormatEng(v, 3, Unit::kOhms), c.ohms);
    EXPECT_EQ(FormatEng(v, 3, Unit::kNone), c.empty);
    EXPECT_EQ(FormatEng(v, 3, Unit::kDecibels), c.db);
    // A percentage is a ratio like the dB: written unscaled.
    std::string per_cent = c.db;
    EXPECT_EQ(FormatEng(v, 3, Unit::kPerCent), per_cent.replace(per_cent.size() - 2, 2, "%"));
    EXPECT_EQ(FormatEng(v, 3, Unit::kDegrees), c.degs);
    // Seconds, a group delay, take the prefixes as degrees do.
    std::string seconds = c.degs;
    EXPECT_EQ(FormatEng(v, 3, Unit::kSeconds), seconds.replace(seconds.rfind("degs"), 4, "s"));
    // So do a matching network's henries and farads.
    std::string henries = c.degs;
    EXPECT_EQ(FormatEng(v, 3, Unit::kHenries), henries.replace(henries.rfind("degs"), 4, "H"));
    std::string farads = c.degs;
    EXPECT_EQ(FormatEng(v, 3, Unit::kFarads), farads.replace(farads.rfind("degs"), 4, "F"));
  }
}

// Each threshold is the decimal itself, compared with the exact stored value; the stored
// 0.001 and 1e-6 lie below theirs, the stored 1e-9 above.
TEST(FormatEngTest, PrefixThresholdsAreTheExactDecimals) {
  const struct {
    Real6 value;
    const char* text;
  } cases[] = {
      {NextUp(R6("0.001")), "1.000 mohms"},
      {NextUp(R6("1e-6")), "1.000 uohms"},
      {NextDown(R6("1e-9")), "1000.000 pohms"},
      {NextDown(R6("1")), "1000.000 mohms"},
      {R6("1000"), "1.000 kohms"},
      {NextDown(R6("1000")), "1000.000 ohms"},
      {R6("1e6"), "1.000 Mohms"},
      {R6("1e9"), "1.000 Gohms"},
      {Real6::FromBytes({0x01, 0, 0, 0, 0, 0}), "0.000 pohms"},  // the smallest Real6
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FormatEng(c.value, 3, Unit::kOhms), c.text);
  }
}

// The Real6 `steps` units of the last place from x, within its binade.
Real6 Stepped(Real6 x, int steps) {
  Real6::Fields f = x.ToFields();
  f.fraction = static_cast<std::uint64_t>(static_cast<std::int64_t>(f.fraction) + steps);
  return Real6::FromFields(f);
}

// A unit of the last stored place either side of where the third decimal carries into a
// new digit or prefix, or where a quotient meets a half: the text follows the exact value
// (and the stored divisor), both with a prefix and without, and the sign only adds "-".
TEST(FormatEngTest, EachSideOfACarryOrAHalf) {
  const struct {
    const char* value;
    int steps;
    const char* ohms;
    const char* plain;
  } cases[] = {
      {"999.9995", 0, "999.999 ohms", "999.999"},
      {"999.9995", 1, "1000.000 ohms", "1000.000"},
      {"999999.9995", -1, "1000.000 kohms", "999999.999"},
      {"999999.9995", 0, "1000.000 kohms", "1000000.000"},
      {"999999999.9995", 0, "1000.000 Mohms", "999999999.999"},
      {"999999999.9995", 1, "1.000 Gohms", "1000000000.000"},
      {"0.9999995", -1, "999.999 mohms", "1.000"},
      {"0.9999995", 0, "1000.000 mohms", "1.000"},
      {"0.0009999995", -1, "999.999 uohms", "0.001"},
      {"0.0009999995", 0, "1000.000 uohms", "0.001"},
      {"0.0000009999995", 0, "999.999 nohms", "0.000"},
      {"0.0000009999995", 1, "1000.000 nohms", "0.000"},
      {"1234.5", -1, "1.234 kohms", "1234.500"},
      {"1234.5", 0, "1.235 kohms", "1234.500"},
      {"0.0012345", -1, "1.234 mohms", "0.001"},
      {"0.0012345", 0, "1.235 mohms", "0.001"},
      {"0.0005", 0, "500.000 uohms", "0.000"},
      {"0.0005", 1, "500.000 uohms", "0.001"},
      {"9.9995e-10", 0, "999.950 pohms", "0.000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.value) + " " + std::to_string(c.steps));
    const Real6 v = Stepped(R6(c.value), c.steps);
    EXPECT_EQ(FormatEng(v, 3, Unit::kOhms), c.ohms);
    EXPECT_EQ(FormatEng(v, 3, Unit::kNone), c.plain);
    const Real6 negative = Real6::Store(-v.Load());
    EXPECT_EQ(FormatEng(negative, 3, Unit::kOhms), std::string("-") + c.ohms);
    EXPECT_EQ(FormatEng(negative, 3, Unit::kNone), std::string("-") + c.plain);
  }
}

// The divisor is the stored 0.001, and the quotient is written unstored: as a Real6,
// 1.2345678 would show ...014987 from the 13th digit on.
TEST(FormatEngTest, DividesByTheStoredLiteralInExtendedPrecision) {
  EXPECT_EQ(FormatEng(R6("0.5"), 15, Unit::kOhms), "500.000000000277112 mohms");
  EXPECT_EQ(FormatEng(R6("1234.5678"), 17, Unit::kOhms), "1.23456780000030994 kohms");
}

TEST(FormatEngTest, RoundsHalfAwayFromZeroAtAnyNumberOfDecimals) {
  const struct {
    const char* value;
    int decimals;
    const char* text;
  } cases[] = {
      {"2.5", 0, "3"},
      {"-2.5", 0, "-3"},
      {"0.4", 0, "0"},
      {"-0.0625", 3, "-0.063"},
      {"0.0625", 2, "0.06"},
      {"0.0625", 18, "0.062500000000000000"},
      {"0.0625", 40, "0.062500000000000000"},  // more than 18 decimals count as 18
      {"1", -1, "1"},                          // and fewer than none as none
      {"9.9996", 3, "10.000"},
      {"1e20", 3, "99999999999948619800.000"},  // digits beyond 18 are zeros
      {"1e-10", 3, "0.000"},
      {"0.0005", 3, "0.000"},  // stored just below the half
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.value) + " to " + std::to_string(c.decimals));
    EXPECT_EQ(FormatEng(R6(c.value), c.decimals, Unit::kNone), c.text);
  }
}

TEST(FormatEngTest, WritesMagnitudesFrom1e36InScientificForm) {
  const Real6 nearest_1e36 = R6("1e36");  // 9.99999999999966543e35
  const Real6 largest = Real6::FromBytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F});
  EXPECT_EQ(FormatEng(R6("1.329227995784915872903807060280344576e36"), 3, Unit::kNone),
            " 1.32922799578491587E+0036");  // 2^120
  EXPECT_EQ(FormatEng(R6("-1.329227995784915872903807060280344576e36"), 3, Unit::kDecibels),
            "-1.32922799578491587E+0036 dB");
  EXPECT_EQ(FormatEng(nearest_1e36, 3, Unit::kNone), "999999999999966543000000000000000000.000");
  EXPECT_EQ(FormatEng(NextUp(nearest_1e36), 3, Unit::kNone), " 1.00000000000117547E+0036");
  EXPECT_EQ(FormatEng(largest, 0, Unit::kNone), " 1.70141183460314489E+0038");
  EXPECT_EQ(FormatEng(largest, 3, Unit::kOhms), "170141183460314489000000000000.000 Gohms");
}

struct JoinCase {
  bool polar;
  const char* re;
  const char* im;
  Unit unit;
  const char* text;
};

constexpr JoinCase kJoinExamples[] = {
    {false, "50", "0", Unit::kOhms, "50.000 + j0 ohms"},
    {false, "50", "-25", Unit::kOhms, "50.000 - j25.000 ohms"},
    {false, "1500", "2000", Unit::kOhms, "1500.000 + j2.000 kohms"},
    {false, "25.5", "-0.001", Unit::kOhms, "25.500 - j1000.000 uohms"},
    {false, "-1e-5", "-3", Unit::kOhms, "-0.000 - j3.000 ohms"},
    {false, "2e-10", "5e6", Unit::kOhms, "0.000 + j5.000 Mohms"},
    {false, "1e12", "0", Unit::kOhms, "1000000000000.000 + j0 ohms"},
    {false, "0.35", "-0.87", Unit::kNone, "0.350 - j0.870"},
    {false, "0", "0", Unit::kNone, "0 + j0"},
    {false, "-0.2", "0.0004", Unit::kNone, "-0.200 + j0.000"},
    {true, "-20", "0", Unit::kDecibels, "-20.000 dB + <0 degs"},
    {true, "20", "-124", Unit::kDecibels, "20.000 dB - <124.000 degs"},
    {true, "0", "0", Unit::kDecibels, "0 dB + <0 degs"},
    {true, "1.5", "0", Unit::kNone, "1.500 + <0 degs"},
    {true, "2", "-45.5", Unit::kNone, "2.000 - <45.500 degs"},
    {true, "1", "0.5", Unit::kNone, "1.000 + <500.000 mdegs"},
    {true, "1", "1234", Unit::kNone, "1.000 + <1.234 kdegs"},
    {true, "3", "-0.0001", Unit::kNone, "3.000 - <100.000 udegs"},
    {true, "1e12", "0", Unit::kNone, "1000000000000.000 + <0 degs"},
};

TEST(FormatRectPolarTest, WorkedExamples) {
  for (const JoinCase& c : kJoinExamples) {
    SCOPED_TRACE(c.text);
    const TComplex z = C6(c.re, c.im);
    EXPECT_EQ(c.polar ? FormatPolar(z, c.unit) : FormatRect(z, c.unit), c.text);
  }
}

}  // namespace
}  // namespace koberlin
