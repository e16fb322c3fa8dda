#include "text/parse_complex.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>

#include "core/float_error.h"
#include "tests/support/digits.h"

namespace koberlin {
namespace {

struct ParseCase {
  const char* text;
  const char* re;  // "=" for the stored decimal exactly, else to the digits shown
  const char* im;
};

// The entry forms and their edges, a row each; polar results to four decimals.
constexpr ParseCase kWorkedExamples[] = {
    {"-30", "=-30", "=0"},
    {"-30 < -124", "16.7758", "24.8711"},
    {"0.35 - j0.87", "=0.35", "=-0.87"},
    {"3e-2 + i1.2e-4", "=0.03", "=0.00012"},
    {"0.35 + j-0.87", "=0.35", "=0"},
    {"0.35j-0.87", "=0.35", "=-0.87"},
    {"1-j2", "=1", "=-2"},
    {"-0.5-j0.5", "=-0.5", "=-0.5"},
    {"5 - <30", "4.3301", "-2.5000"},
    {"5<-30", "4.3301", "-2.5000"},
    {"5 - <-30", "=5", "=0"},
    {"1/45", "0.7071", "0.7071"},
    {"3 / 4", "2.9927", "0.2093"},
    {"", "=0", "=0"},
    {"     ", "=0", "=0"},
    {"  5", "=5", "=0"},
    {"5\t", "=5", "=0"},
    {"\t5", "=0", "=0"},
    {"abc", "=0", "=0"},
    {"j5", "=0", "=5"},
    {"<30", "=0", "=0"},
    {"5<", "=5", "=0"},
    {"1e", "=1", "=0"},
    {"1e-", "=1", "=0"},
    {"1 e5", "=100000", "=0"},
    {"- 5", "=-5", "=0"},
    {"E5", "=5", "=0"},
    {"5k", "=5", "=0"},
    {"50 + j25 ohms", "=50", "=25"},
    {"1500.000 + j2.000 kohms", "=1500", "=2"},
    {"-20.000 dB + <0 degs", "=-20", "=0"},
    {"1,5", "=1", "=0"},
    {"1-2", "=0", "=0"},
    {"1 - 2j", "=0", "=0"},
    {"1 - 2 j3", "=0", "=3"},
    {".5", "=0.5", "=0"},
    {"-.5", "=-0.5", "=0"},
    {"5.", "=5", "=0"},
    {".", "=0", "=0"},
    {"--5", "=0", "=0"},
    {"1.2.3", "=0", "=0"},
    {"5 x j3", "=5", "=3"},
    {"1 + x j3", "=1", "=0"},
    {"1 - j 5", "=1", "=-5"},
    {"1 - j\t5", "=1", "=0"},
    {"1 + jj2", "=1", "=0"},
    {"1 + j5e-", "=1", "=0"},
    {"1 < 2 < 3", "=1", "=0"},
    {"1 + j1e$10", "=1", "=1e16"},
    {"1e-40", "=0", "=0"},
    {"1.7e38", "=1.7e38", "=0"},
    {"1e5000", "=0", "=0"},
};

TEST(ParseComplexTest, WorkedExamples) {
  for (const ParseCase& c : kWorkedExamples) {
    SCOPED_TRACE(std::string("text \"") + c.text + "\"");
    EXPECT_DIGITS2(ParseComplex(c.text), c.re, c.im);
  }
}

std::optional<FloatingPointError::Kind> ErrorOf(std::string_view text) {
  try {
    ParseComplex(text);
  } catch (const FloatingPointError& e) {
    return e.kind();
  }
  return std::nullopt;
}

TEST(ParseComplexTest, NumbersTooLargeToStoreOverflow) {
  for (const char* text : {"1e39", "1e4000", "-1e39 + j5", "5 + j1e39", "5 < 1e39"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(ErrorOf(text), FloatingPointError::Kind::Overflow);
  }
}

// The first number is read before the second, so its overflow is the one reported even
// when the angle would be refused too.
TEST(ParseComplexTest, FirstNumberIsReadFirst) {
  EXPECT_EQ(ErrorOf("1e39 < 6e20"), FloatingPointError::Kind::Overflow);
  EXPECT_EQ(ErrorOf("1 < 6e20"), FloatingPointError::Kind::InvalidOperation);
}

TEST(ParseComplexTest, OnlyTwoWindowsOfTheTextAreRead) {
  const std::string spaces(99, ' ');
  // The first window ends inside the spaces, so the run stops at 100 and the second
  // window starts at the "5" or just beyond it.
  EXPECT_DIGITS2(ParseComplex(spaces + "5"), "=5", "=0");
  EXPECT_DIGITS2(ParseComplex(spaces + " 5"), "=0", "=0");
  // A first number filling the first window; the second part lies wholly beyond it.
  EXPECT_DIGITS2(ParseComplex("1." + std::string(98, '0') + " - j5"), "=1", "=-5");
  // The second window holds 100 characters from the end of the first number: here the
  // marker is its last one and the digit after it is lost.
  EXPECT_DIGITS2(ParseComplex("1" + std::string(98, ' ') + "j5"), "=1", "=5");
  EXPECT_DIGITS2(ParseComplex("1" + std::string(99, ' ') + "j5"), "=1", "=0");
}

TEST(ParseComplexTest, FullWindowNumberWithLeadingPointLosesItsLastCharacter) {
  // ".5000...0e12": the "0" put in front pushes the "2" out, so it reads 5e1.
  EXPECT_DIGITS2(ParseComplex(".5" + std::string(95, '0') + "e12"), "=5", "=0");
  EXPECT_DIGITS2(ParseComplex(".5" + std::string(94, '0') + "e12"), "=5e11", "=0");
}

TEST(ParseComplexTest, NulEndsTheText) {
  EXPECT_DIGITS2(ParseComplex(std::string_view("5\0 + j3", 7)), "=5", "=0");
}

// Any bytes at all: at most a FloatingPointError, never another exception or a crash
// (run under the sanitizers to catch reads outside the buffers).
TEST(ParseComplexTest, SurvivesArbitraryBytes) {
  std::mt19937 random(20240611);
  const std::string alphabet = "0123456789+-. eEjJiI<>/$\t,kx\x80\xff";
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::uniform_int_distribution<std::size_t> length(0, 250);
  for (int n = 0; n < 20000; ++n) {
    std::string text(length(random), ' ');
    const bool raw = n % 2 == 0;
    for (char& c : text) c = raw ? static_cast<char>(byte(random)) : alphabet[pick(random)];
    try {
      ParseComplex(text);
    } catch (const FloatingPointError&) {
    }
  }
  const std::string long_text = std::string(5000, '7') + " + j" + std::string(5000, '3');
  EXPECT_THROW(ParseComplex(long_text), FloatingPointError);  // 7.8e99 overflows
  EXPECT_DIGITS2(ParseComplex(std::string(10000, 'x')), "=0", "=0");
  EXPECT_DIGITS2(ParseComplex(std::string(10000, '-')), "=0", "=0");
}

}  // namespace
}  // namespace koberlin
