#include "text/significant_digits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

#include "core/real6.h"
#include "tests/support/long_double.h"

namespace koberlin {
namespace {

// The exact decimal expansion of x to `digits` significant digits, correctly rounded by
// the standard library: a slow reference independent of the scaling by powers of ten.
std::string ExactDigits(long double x, int digits) {
  char buffer[64];
  const auto end =
      std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific, digits - 1)
          .ptr;
  return std::string(buffer, end);
}

SignificantDigits Reference(long double x) {
  const std::string text = ExactDigits(x, 18);  // d.ddddddddddddddddde±x
  std::string digits = text.substr(0, 1) + text.substr(2, 17);
  return {std::stoull(digits), std::stoi(text.substr(20))};
}

// How far the exact value lies from a tie at the eighteenth digit, in units of that digit.
long double DistanceFromTie(long double x) {
  const std::string text = ExactDigits(x, 30);
  const long double beyond = std::stold("0." + text.substr(19, 12));
  return std::fabs(beyond - 0.5L);
}

// The scaled value carries only 4 to 7 bits below the eighteenth digit, so within a
// tenth or so of a unit from a tie (about 1e-18 relative) it may round the other way;
// everywhere else the digits are those of the exact expansion.
TEST(EighteenDigitsTest, AgreesWithTheExactExpansionAwayFromTies) {
  std::mt19937_64 random(7);
  std::uniform_int_distribution<int> exponent_byte(1, 255);
  std::uniform_int_distribution<std::uint64_t> fraction(0, (std::uint64_t{1} << 39) - 1);
  // The quotients FormatEng writes: stored values over its divisors.
  const long double divisors[] = {1.0L,
                                  1e3L,
                                  1e6L,
                                  1e9L,
                                  test::L(Real6::Store(test::X(1e-3L)).Load()),
                                  test::L(Real6::Store(test::X(1e-6L)).Load()),
                                  test::L(Real6::Store(test::X(1e-9L)).Load()),
                                  test::L(Real6::Store(test::X(1e-12L)).Load())};
  for (int n = 0; n < 40000; ++n) {
    const std::uint64_t f = fraction(random);
    Real6::Bytes bytes{static_cast<std::uint8_t>(exponent_byte(random))};
    for (std::size_t i = 0; i < 5; ++i) bytes[1 + i] = static_cast<std::uint8_t>(f >> (8 * i));
    const Extended quotient = Real6::FromBytes(bytes).Load() / test::X(divisors[n % 8]);
    const long double x = test::L(quotient);

    const SignificantDigits got = EighteenDigits(quotient);
    const SignificantDigits want = Reference(x);
    if (got.digits == want.digits && got.exponent == want.exponent) continue;
    SCOPED_TRACE(ExactDigits(x, 30));
    EXPECT_LT(DistanceFromTie(x), 0.15L);
    EXPECT_EQ(got.exponent, want.exponent);
    EXPECT_EQ(std::max(got.digits, want.digits) - std::min(got.digits, want.digits), 1U);
  }
}

TEST(EighteenDigitsTest, CarriesIntoANewLeadingDigit) {
  const SignificantDigits d = EighteenDigits(test::X(999999999999999999.5L));
  EXPECT_EQ(d.digits, 100000000000000000U);
  EXPECT_EQ(d.exponent, 18);
  const SignificantDigits exact = EighteenDigits(test::X(1e17L));
  EXPECT_EQ(exact.digits, 100000000000000000U);
  EXPECT_EQ(exact.exponent, 17);
  const SignificantDigits zero = EighteenDigits(Extended{});
  EXPECT_EQ(zero.digits, 0U);
}

}  // namespace
}  // namespace koberlin
