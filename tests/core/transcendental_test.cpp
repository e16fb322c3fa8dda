// StoreThrough stores what the correctly rounded function value stores, also where the
// fast approximation is one unit off: the step below puts a rounding decision of the store
// exactly at the correctly rounded value, so a step taken from the approximation's own
// value would store other bytes.

#include "core/transcendental.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>

#include "core/float_error.h"
#include "tests/support/long_double.h"

namespace koberlin {
namespace {

// 1 + 2^-40 is the half way between two Real6 values: the store rounds it up and anything
// below it down. The step maps `boundary` there, monotonically.
Real6 StoreAround(Extended boundary, Extended value) {
  const Extended half = 1 + Extended::FromSignificand(1, -40);
  const Extended scale = Extended::FromSignificand(1, -50 - boundary.Unpack().exponent + 63);
  return Real6::Store(half + (value - boundary) * scale);
}

TEST(StoreThrough, StoresTheCorrectlyRoundedValueWhereTheApproximationIsOff) {
  struct Function {
    Transcendental f;
    long double low, high;  // where the arguments are drawn from
  } const functions[] = {
      {Transcendental::kLn, 1e-30L, 1e30L}, {Transcendental::kExp, -80.0L, 80.0L},
      {Transcendental::kAtan, -1e3L, 1e3L}, {Transcendental::kSin, -1e4L, 1e4L},
      {Transcendental::kCos, -1e4L, 1e4L},
  };
  std::mt19937_64 bits(3);
  for (const Function& fn : functions) {
    int off = 0;
    std::uniform_real_distribution<double> argument(0.0, 1.0);
    for (int i = 0; i < 3000; ++i) {
      const long double t = argument(bits);
      const Extended x =
          test::X(fn.f == Transcendental::kLn ? fn.low * std::pow(fn.high / fn.low, t)
                                              : fn.low + (fn.high - fn.low) * t);
      const Extended exact = Evaluate(fn.f, x);
      if (Approximate(fn.f, x) != exact) ++off;
      const auto step = [&](Extended y) { return StoreAround(exact, y); };
      ASSERT_EQ(StoreThrough(fn.f, x, step), step(exact))
          << "function " << static_cast<int>(fn.f) << " at " << std::hexfloat << test::L(x);
    }
    // On the x87 backend the C library is one unit off in a few per cent of these.
    if (!kApproximationIsExact) {
      EXPECT_GT(off, 10) << static_cast<int>(fn.f);
    }
  }
}

TEST(StoreThrough, ExactZerosNeedNoCorrection) {
  const std::uint64_t before = CorrectlyRoundedEvaluations();
  const auto store = [](Extended y) { return Real6::Store(y); };
  EXPECT_EQ(StoreThrough(Transcendental::kSin, 0, store), Real6{});
  EXPECT_EQ(StoreThrough(Transcendental::kAtan, 0, store), Real6{});
  EXPECT_EQ(StoreThrough(Transcendental::kLn, 1, store), Real6{});
  EXPECT_EQ(CorrectlyRoundedEvaluations(), before);
}

TEST(StoreThrough, AStepThatFailsAtAnEndFailsOnlyIfTheExactValueDoes) {
  // e^y just below 2^127 (the Real6 limit) with the end above it overflowing.
  const auto store = [](Extended y) { return Real6::Store(y); };
  const Extended ln_limit = Evaluate(Transcendental::kLn, Extended::FromSignificand(1, 127));
  EXPECT_THROW((void)StoreThrough(Transcendental::kExp, ln_limit * 2, store), FloatingPointError);
  EXPECT_NO_THROW((void)StoreThrough(Transcendental::kExp, ln_limit - 1, store));
}

}  // namespace
}  // namespace koberlin
