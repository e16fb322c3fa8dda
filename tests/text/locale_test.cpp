// Both directions must ignore LC_NUMERIC: the window's toolkit sets the C library locale
// from the desktop, and a German desktop writes and reads "0,35".
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "tests/support/digits.h"
#include "text/format_eng.h"
#include "text/parse_complex.h"

namespace koberlin {
namespace {

using test::C6;
using test::R6;

class CommaDecimalLocaleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "de_DE.UTF-8 missing";
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
  }
  void TearDown() override { std::setlocale(LC_ALL, saved_.c_str()); }

 private:
  std::string saved_;
};

TEST_F(CommaDecimalLocaleTest, ParsesWithAPoint) {
  EXPECT_DIGITS2(ParseComplex("0.35 - j0.87"), "=0.35", "=-0.87");
  EXPECT_DIGITS2(ParseComplex("3e-2 + i1.2e-4"), "=0.03", "=0.00012");
  EXPECT_DIGITS2(ParseComplex("1 + j1e$10"), "=1", "=1e16");
  EXPECT_DIGITS2(ParseComplex("0,35"), "=0", "=0");
}

TEST_F(CommaDecimalLocaleTest, FormatsWithAPoint) {
  EXPECT_EQ(FormatRect(C6("0.35", "-0.87"), Unit::kNone), "0.350 - j0.870");
  EXPECT_EQ(FormatPolar(C6("20", "-124"), Unit::kDecibels), "20.000 dB - <124.000 degs");
  EXPECT_EQ(FormatEng(R6("1234567.5"), 3, Unit::kNone), "1234567.500");
  EXPECT_EQ(FormatEng(R6("1.329227995784915872903807060280344576e36"), 3, Unit::kNone),
            " 1.32922799578491587E+0036");
}

}  // namespace
}  // namespace koberlin
