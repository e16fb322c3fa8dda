#include "text/fixed_point.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <random>
#include <string>

#include "tests/support/digits.h"
#include "text/significant_digits.h"

// FixedPointText rounds most values straight from the binary value and leaves the rest to
// the 18 significant digits; both must write what rounding the exact 18 digits half up
// gives. The model below does that on decimal strings, from the exact expansion.
namespace koberlin {
namespace {

// significand × 2^exponent with the sign, the significand normalised as Pack wants it.
Extended Value(bool negative, std::uint64_t significand, int exponent) {
  if (significand == 0) return Extended{};
  const int lead = std::countl_zero(significand);
  ExtendedParts parts;
  parts.kind = ExtendedParts::Kind::kFinite;
  parts.negative = negative;
  parts.significand = significand << lead;
  parts.exponent = exponent - lead + 63;
  return Extended::Pack(parts);
}

// The text by the rule, on strings: the 18 digits of ExactEighteenDigits placed by their
// exponent, cut after `decimals` places and rounded up when the first digit cut is 5 or more.
std::string ModelText(const Extended& x, int decimals) {
  const int places = std::clamp(decimals, 0, 18);
  const ExtendedParts parts = x.Unpack();
  const bool zero = parts.kind == ExtendedParts::Kind::kZero;
  const SignificantDigits d =
      zero ? SignificantDigits{0, 0} : ExactEighteenDigits(parts.significand, parts.exponent - 63);
  const bool negative = parts.negative && !zero;
  const std::string digits = zero ? std::string(18, '0') : std::to_string(d.digits);
  if (d.exponent >= 36) {
    std::string exponent = std::to_string(d.exponent);
    exponent.insert(0, 4 - exponent.size(), '0');
    return (negative ? "-" : " ") + digits.substr(0, 1) + "." + digits.substr(1) + "E+" + exponent;
  }
  const auto digit_at = [&](int power) {  // the digit standing for 10^power
    const int i = d.exponent - power;
    return i >= 0 && i < 18 ? digits[static_cast<std::size_t>(i)] : '0';
  };
  std::string kept;
  for (int power = std::max(d.exponent, 0); power >= -places; --power) kept += digit_at(power);
  if (digit_at(-places - 1) >= '5') {
    std::size_t i = kept.size();
    while (i > 0 && kept[i - 1] == '9') kept[--i] = '0';
    if (i == 0) {
      kept.insert(0, "1");
    } else {
      ++kept[i - 1];
    }
  }
  const std::size_t integer_digits = kept.size() - static_cast<std::size_t>(places);
  std::size_t lead = 0;
  while (lead + 1 < integer_digits && kept[lead] == '0') ++lead;
  std::string text = kept.substr(lead, integer_digits - lead);
  if (places > 0) text += "." + kept.substr(integer_digits);
  return (negative ? "-" : "") + text;
}

void ExpectModelText(const Extended& x, int decimals) {
  FixedPointBuffer buffer;
  const std::string_view text = FixedPointText(x, decimals, buffer);
  const std::string want = ModelText(x, decimals);
  if (text == want) return;
  const ExtendedParts p = x.Unpack();
  ADD_FAILURE() << (p.negative ? "-" : "") << p.significand << " × 2^" << p.exponent - 63 << " to "
                << decimals << " places: want " << want << ", got " << text;
}

// Random significands of 40 bits (a Real6) or 64 over every magnitude that is written in
// fixed point and a little beyond, mostly to three places; every third value is what
// FormatEng writes with a prefix, a Real6 over a stored divisor.
void SweepRandomValues(std::uint64_t seed, int count) {
  const Extended divisors[] = {test::R6("1e3").Load(),  test::R6("1e6").Load(),
                               test::R6("1e9").Load(),  test::R6("1e-3").Load(),
                               test::R6("1e-6").Load(), test::R6("1e-9").Load(),
                               test::R6("1e-12").Load()};
  std::mt19937_64 random(seed);
  std::uniform_int_distribution<int> exponent(-140, 140);
  std::uniform_int_distribution<int> stored_exponent(-128, 126);
  std::uniform_int_distribution<int> decimals(-1, 20);
  for (int n = 0; n < count; ++n) {
    const int places = n % 4 == 0 ? decimals(random) : 3;
    if (n % 3 == 0) {
      const Extended stored = Value(random() % 2 == 0, (random() >> 24) | (std::uint64_t{1} << 39),
                                    stored_exponent(random) - 39);
      ExpectModelText(stored / divisors[random() % 7], places);
    } else {
      const std::uint64_t significand = random() >> (n % 2 == 0 ? 0 : 24);
      ExpectModelText(Value(random() % 2 == 0, significand | 1, exponent(random) - 63), places);
    }
  }
}

TEST(FixedPointTextTest, AgreesWithTheDigitModelOnRandomValues) {
  const ExtendedScope scope;
  SweepRandomValues(17, 100'000);
}

#ifdef KOBERLIN_EXHAUSTIVE
TEST(FixedPointTextTest, AgreesWithTheDigitModelOnTenMillionValues) {
  const ExtendedScope scope;
  SweepRandomValues(19, 10'000'000);
}
#endif

// A half of the last place shown, (2k + 1) / (2 × 10^places), and the values a few units
// of the 64-bit significand around it: just below, rounding to 18 digits may lift them
// onto the half, which then rounds up. k = 10^n - 1 carries into a new leading digit.
TEST(FixedPointTextTest, AgreesWithTheDigitModelAroundHalves) {
  const ExtendedScope scope;
  std::mt19937_64 random(23);
  for (int places = 0; places <= 18; ++places) {
    Extended power = 1;
    for (int i = 0; i < places; ++i) power = power * 10;
    for (int n = 0; n < 400; ++n) {
      const int length = n % 18 + 1;  // digits of k
      std::uint64_t k = 1;
      for (int i = 1; i < length; ++i) k *= 10;
      k = n % 3 == 0 ? k - 1 : k + random() % (9 * k);
      const Extended half = Value(false, 2 * k + 1, -1) / power;
      const ExtendedParts parts = half.Unpack();
      for (std::uint64_t step = 0; step <= 80; ++step) {
        const Extended x = Value(n % 2 == 1, parts.significand - 40 + step, parts.exponent - 63);
        ExpectModelText(x, places);
      }
    }
  }
}

// Exact texts where the ways of rounding part: the direct rounding stops at 10^17 in the
// last place and at 2^-64 of magnitude; the double rounding lifts values within half a
// unit of the 18th digit below a half.
TEST(FixedPointTextTest, WritesTheseExactTexts) {
  const ExtendedScope scope;
  const Extended thousandth = Extended(1) / Extended(1000);
  const ExtendedParts p = (Extended(12345) / Extended(10000)).Unpack();  // above 1.2345
  const struct {
    Extended x;
    int decimals;
    const char* text;
  } cases[] = {
      {Value(false, p.significand - 1, p.exponent - 63), 3, "1.235"},   // lifted onto ...5
      {Value(false, p.significand - 60, p.exponent - 63), 3, "1.234"},  // too far below
      {Value(true, p.significand - 1, p.exponent - 63), 3, "-1.235"},
      {Value(false, 99'999'999'999'999'999, 0), 0, "99999999999999999"},
      {Value(false, 100'000'000'000'000'000, 0), 0, "100000000000000000"},
      {Value(false, 999'999'999'999'999'999, -1), 0, "500000000000000000"},
      {Value(false, 99'999'999'999'999'999, -3), 3, "12499999999999999.900"},
      {Value(false, 1, -64), 18, "0.000000000000000000"},
      {Value(false, 1, -60), 18, "0.000000000000000001"},
      {Value(true, 1, -70), 3, "-0.000"},
      {Value(false, 1, -16445), 3, "0.000"},
      {thousandth, 3, "0.001"},
      {thousandth, 18, "0.001000000000000000"},
      {Value(false, 1, 120), 3, " 1.32922799578491587E+0036"},
      {Extended{}, 3, "0.000"},
      {-Extended{}, 0, "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    FixedPointBuffer buffer;
    EXPECT_EQ(FixedPointText(c.x, c.decimals, buffer), c.text);
    ExpectModelText(c.x, c.decimals);
  }
}

}  // namespace
}  // namespace koberlin
