#include "core/mismatch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "tests/support/digits.h"
#include "tests/support/errors.h"
#include "tests/support/long_double.h"

namespace koberlin {
namespace {

using test::C6;
using test::L;
using test::X;

// Digits as far as the stored steps carry them: 1 - share is stored, so a small share
// keeps about 12 decimals of absolute accuracy, not 12 significant digits.
TEST(Mismatch, WorkedExamplesAndGuards) {
  struct Case {
    const char *re, *im, *share, *loss, *power;
  } const cases[] = {
      {"0", "0", "=0", "=0", "=0"},  // a perfect match loses nothing
      {"0.2", "0.3", "0.130000000000", "0.60480747381", "13.0000000000"},
      {"-0.2", "-0.3", "0.130000000000", "0.60480747381", "13.0000000000"},
      {"0.5", "0", "=0.25", "1.24938736608", "=25"},
      {"0", "-0.5", "=0.25", "1.24938736608", "=25"},
      {"0.01", "0", "0.0001", "0.000434316199", "0.01"},
      {"0.999999", "0", "0.999998000000", "56.9897", "99.9998000000"},
      {"1e-20", "0", "=0", "=0", "=0"},  // the share underflows to 0
      // |g| >= 1: no power enters the load; Log10's floor stands in for the pole.
      {"1", "0", "=1", "=200", "=100"},
      {"0", "1", "=1", "=200", "=100"},
      {"-0.6", "0.8", "1.00000000000", "=200", "100.000000000"},
      {"2", "0", "=4", "=200", "=400"},
      {"1e18", "0", "1e36", "=200", "1e38"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.re) + " + j" + c.im);
    const Real6 share = ReflectedShare(C6(c.re, c.im));
    EXPECT_DIGITS(share, c.share);
    EXPECT_DIGITS(MismatchLoss(share), c.loss);
    EXPECT_DIGITS(ReflectedPower(share), c.power);
  }
}

TEST(Mismatch, BeyondTheRangeOverflowsLikeAnyStoredValue) {
  EXPECT_TRUE(
      test::RaisesError([] { return ReflectedShare(C6("2e19", "0")); }, "Floating point overflow"));
  const Real6 share = ReflectedShare(C6("1e19", "0"));  // 1e38 still stores
  EXPECT_DIGITS(MismatchLoss(share), "=200");
  EXPECT_TRUE(test::RaisesError([&] { return ReflectedPower(share); }, "Floating point overflow"));
}

// Against the textbook formula in extended precision, on the stored components of random
// coefficients inside the unit circle: only the roundings of the stored steps may differ.
TEST(Mismatch, AgreesWithTheFormulaOnRandomCoefficients) {
  std::mt19937_64 random(20261212);
  std::uniform_real_distribution<long double> part(-0.7L, 0.7L);
  for (int i = 0; i < 2000; ++i) {
    const TComplex g{Real6::Store(X(part(random))), Real6::Store(X(part(random)))};
    const long double share = L(g.Re.Load()) * L(g.Re.Load()) + L(g.Im.Load()) * L(g.Im.Load());
    SCOPED_TRACE(static_cast<double>(share));
    const Real6 stored = ReflectedShare(g);
    const long double power_error = L(ReflectedPower(stored).Load()) / (100.0L * share) - 1.0L;
    EXPECT_LT(std::fabs(power_error), 1e-11L);
    const long double loss = -10.0L * std::log10(1.0L - share);
    EXPECT_LT(std::fabs(L(MismatchLoss(stored).Load()) - loss), 1e-10L + loss * 1e-10L);
  }
}

}  // namespace
}  // namespace koberlin
