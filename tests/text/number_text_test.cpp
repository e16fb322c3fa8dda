#include "text/number_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

#include "core/float_error.h"
#include "tests/support/digits.h"

namespace koberlin {
namespace {

TextBuffer Buffer(std::string_view text) {
  TextBuffer buffer{};
  text.copy(buffer.data(), kTextWindow);
  return buffer;
}

std::string Text(const TextBuffer& buffer) {
  return buffer.data();
}

TEST(CleanNumberTest, KeepsTheSpanBetweenNumberEdgesWithoutSpaces) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"  -30 ", "-30"}, {"abc", ""},          {"", ""},
      {"x1 e5y", "1e5"}, {"1e", "1"},           // an exponent letter at either end is not an edge
      {"E5", "5"},       {"+-0.87", "+-0.87"},  // a second sign stays and spoils the number later
      {"- \t5", "-\t5"},                        // only spaces go, tabs stay
      {"1a 2", "1a2"},   {"5 kohms", "5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    TextBuffer s = Buffer(c.in);
    CleanNumber(s);
    EXPECT_EQ(Text(s), c.out);
  }
}

TEST(StripTest, RemovesTabsAndSpacesAtOneEnd) {
  const struct {
    const char* src;
    const char* leading;
    const char* trailing;
  } cases[] = {
      {" \t a b \t", "a b \t", " \t a b"},
      {"", "", ""},
      {" \t ", "", " "},  // the first character is never stripped from the end
      {"5", "5", "5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.src);
    const TextBuffer src = Buffer(c.src);
    TextBuffer dest = Buffer("previous contents");
    StripLeading(dest, src);
    EXPECT_EQ(Text(dest), c.leading);
    StripTrailing(dest, src);
    EXPECT_EQ(Text(dest), c.trailing);
  }
}

struct ReadCase {
  const char* text;
  const char* value;  // the expected Real6, or nullptr for an overflow
};

// The number grammar as ParseReal meets it directly, without CleanNumber in front.
constexpr ReadCase kReadCases[] = {
    {"5", "=5"},
    {" \t5\t ", "=5"},
    {"+5", "=5"},
    {"5.", "=5"},
    {".5", "=0.5"},
    {"-.5", "=-0.5"},
    {".", "=0"},
    {"-.", "=0"},
    {"+", "=0"},
    {"-", "=0"},
    {"00012.500", "=12.5"},
    {"1e", "=0"},  // unreadable: an exponent needs a digit
    {"1e+", "=0"},
    {".e5", "=0"},
    {"1E-05", "=1e-5"},
    {"1e0000000000000000000000000005", "=1e5"},
    {"1e99999999999999999999", "=0"},  // out of range, and no integer overflow on the way
    {"1e$a", "=1e10"},
    {"1E-$0A", "=1e-10"},
    {"1e$", "=0"},
    {"1e$g", "=0"},
    {"1e-4998", "=0"},    // far below the smallest Real6
    {"1e4998", "=0"},     // a readable exponent, but beyond the extended range
    {"1e4932", nullptr},  // still inside the extended range
    {"1E+04932", nullptr},
    {"1.2e4932", "=0"},
    {"1e-4940", "=0"},  // an extended denormal
    {"1.7e38", "=1.7e38"},
    {"1e39", nullptr},
    {"-1e39", nullptr},
    {"1e-40", "=0"},
    {"1 2", "=0"},
    {"1-2", "=0"},
    {"+-5", "=0"},
    {"1.2.3", "=0"},
    {"1e5e3", "=0"},
    {"1,5", "=0"},
    {"0x10", "=0"},
    {"inf", "=0"},
    {"nan", "=0"},
    // Many digits still give the nearest Real6, not a sum of rounded parts.
    {"1234567890123456789012345678901234567890E-30", "=1234567890.123456789012345678901234567890"},
    {"0.000000000000000000000000000000000000000000000000000000000001e60", "=1"},
};

TEST(ParseRealTest, ReadsTheNumberGrammar) {
  for (const ReadCase& c : kReadCases) {
    SCOPED_TRACE(std::string("text \"") + c.text + "\"");
    TextBuffer s = Buffer(c.text);
    if (c.value == nullptr) {
      EXPECT_THROW(ParseReal(s), FloatingPointError);
    } else {
      EXPECT_DIGITS(ParseReal(s), c.value);
    }
  }
}

// The exponent's own limit, 4998, lies beyond the extended range; a mantissa of 1e-70
// brings the value back inside it.
TEST(ParseRealTest, ExponentsReachTo4998) {
  const std::string tiny = "0." + std::string(69, '0') + "1";
  for (const char* exponent : {"e4998", "e$1386", "E+$01386"}) {
    SCOPED_TRACE(exponent);
    TextBuffer s = Buffer(tiny + exponent);
    EXPECT_THROW(ParseReal(s), FloatingPointError);  // 1e4928, readable
  }
  for (const char* exponent : {"e4999", "e$1387"}) {
    SCOPED_TRACE(exponent);
    TextBuffer s = Buffer(tiny + exponent);
    EXPECT_DIGITS(ParseReal(s), "=0");
  }
}

TEST(ParseRealTest, StripsTheBlanksInPlace) {
  TextBuffer s = Buffer("\t 1.5 \t");
  ParseReal(s);
  EXPECT_EQ(Text(s), "1.5");
}

}  // namespace
}  // namespace koberlin
