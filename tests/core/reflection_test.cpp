#include "core/reflection.h"

#include <gtest/gtest.h>

#include <string>

#include "core/float_error.h"
#include "tests/support/digits.h"
#include "tests/support/errors.h"

namespace koberlin {
namespace {

using test::C6;
using test::R6;

// Every expected value is exact: "=" and a decimal that stores as exactly the Real6 expected
// (12 or 13 significant digits), so a result one bit off fails.

TEST(Log10, WorkedExamplesWithTheReturnLossTheyGive) {
  struct Case {
    const char *x, *log, *return_loss;
  } const cases[] = {
      {"0", "=-20", "=400"},
      {"-0.5", "=-20", "=400"},
      {"1e-25", "=-20", "=400"},
      {"1e-20", "=-20", "=400"},  // stores just below the threshold
      {"2e-20", "=-19.69897000433", "=393.9794000867"},
      {"1e-10", "=-10", "=200"},
      {"0.1", "=-1", "=20"},
      {"0.5", "=-0.301029995664", "=6.02059991328"},
      {"1", "=0", "=0"},
      {"2", "=0.301029995664", "=-6.02059991328"},
      {"1e12", "=12", "=-240"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    const Real6 log = Log10(R6(c.x));
    EXPECT_DIGITS(log, c.log);
    EXPECT_DIGITS(Real6::Store(log.Load() * -20), c.return_loss);
  }
}

TEST(Log10, ThresholdSitsBetweenTwoAdjacentReal6) {
  const Real6 below = Real6::FromBytes({0x3E, 0x92, 0x64, 0x08, 0xE5, 0x3C});
  const Real6 above = Real6::FromBytes({0x3E, 0x93, 0x64, 0x08, 0xE5, 0x3C});
  EXPECT_EQ(below, R6("1e-20"));
  EXPECT_LT(below.Load(), LogFloorThreshold);
  EXPECT_GT(above.Load(), LogFloorThreshold);
  EXPECT_EQ(Log10(below).Load(), -20);
}

TEST(Pow10, WorkedExamples) {
  struct Case {
    const char *x, *result;
  } const cases[] = {
      {"0", "=1"},
      {"-0.05", "=0.891250938133"},
      {"-0.301029995664", "=0.5"},
      {"-1", "=0.1"},
      {"-1.5", "=0.0316227766017"},
      {"-20", "=1e-20"},
      {"-38.5", "=3.16227766017e-39"},
      {"-38.6", "=0"},  // below the smallest Real6
      {"1", "=10"},
      {"38.2", "=1.584893192503e38"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_DIGITS(Pow10(R6(c.x)), c.result);
  }
}

TEST(Pow10, OverflowAndTheEdgeOfTheExtendedExponential) {
  EXPECT_THROW((void)Pow10(R6("38.3")), FloatingPointError);
  // Far negative powers have the exact answer 0, whatever the extended exponential can
  // reach: a typed return loss of 98641.5 dB or more behaves like any above 770.64 dB.
  EXPECT_EQ(Pow10(R6("-4932.07")), Real6{});
  EXPECT_EQ(Pow10(R6("-4932.08")), Real6{});
  EXPECT_EQ(Pow10(R6("-1e30")), Real6{});
  EXPECT_TRUE(
      test::RaisesError([] { return Pow10(R6("5000")); }, "Invalid floating point operation"));
}

struct ImpedanceCase {
  const char *a_re, *a_im, *b_re, *b_im, *re, *im, *note;
};

TEST(GammaToZ, WorkedExamples) {
  const ImpedanceCase cases[] = {
      {"0", "0", "50", "0", "=50", "=0", "matched load"},
      {"0", "0", "50", "-10", "=50", "=-10", ""},
      {"0.5", "0", "50", "0", "=150", "=0", ""},
      {"0.5", "0", "50", "-10", "=150", "=-30", ""},
      {"-0.5", "0", "50", "0", "=16.6666666667", "=0", ""},
      {"0", "1", "50", "0", "=0", "=50", "pure reactance"},
      {"0", "-1", "50", "0", "=0", "=-50", ""},
      {"0.2", "0.3", "50", "0", "=59.58904109587", "=41.095890411", ""},
      {"0.3", "-0.4", "50", "0", "=57.6923076923", "=-61.5384615385", ""},
      {"-1", "0", "50", "0", "=0", "=0", "short circuit"},
      {"2", "0", "50", "0", "=-150", "=0", "negative resistance"},
      {"1", "0", "50", "0", "=1e12", "=0", "D = 0: guard"},
      {"1", "0", "0", "0", "=1e12", "=0", "guard value not scaled by Z0"},
      {"0.9995", "0", "50", "0", "=1e12", "=0", "D ~ 2.5e-7"},
      {"1", "0.0005", "50", "0", "=1e12", "=0", "D ~ 2.5e-7"},
      {"0.999", "0", "50", "0", "=99949.9999796", "=0", "D just above the guard"},
      {"0.5", "0", "0", "0", "=0", "=0", "Z0 = 0"},
  };
  for (const ImpedanceCase& c : cases) {
    SCOPED_TRACE(std::string(c.a_re) + ", " + c.a_im + " / " + c.b_re + ", " + c.b_im + " " +
                 c.note);
    EXPECT_DIGITS2(GammaToZ(C6(c.a_re, c.a_im), C6(c.b_re, c.b_im)), c.re, c.im);
  }
}

TEST(ZToGamma, WorkedExamples) {
  const ImpedanceCase cases[] = {
      {"50", "0", "50", "0", "=0", "=0", "matched load"},
      {"0", "0", "50", "0", "=-1", "=0", "short circuit"},
      {"150", "0", "50", "0", "=0.5", "=0", ""},
      {"100", "0", "50", "0", "=0.3333333333335", "=0", ""},
      {"25", "0", "50", "0", "=-0.3333333333335", "=0", ""},
      {"0", "50", "50", "0", "=0", "=1", ""},
      {"50", "50", "50", "0", "=0.2", "=0.4", ""},
      {"75", "-25", "50", "0", "=0.2307692307693", "=-0.1538461538462", ""},
      {"50", "0", "50", "-10", "=-0.0099009900992", "=0.09900990099", "stored intermediates show"},
      {"-25", "0", "50", "0", "=-3", "=0", ""},
      {"-50", "0", "50", "0", "=1e12", "=0", "Z = -Z0: guard"},
      {"-50", "0.00001", "50", "0", "=1e12", "=0", "modulus 2e-7: guard"},
      {"-50", "0.0001", "50", "0", "=1", "=1000000.000001", "modulus 2e-6: no guard"},
      {"1e12", "0", "50", "0", "=0.9999999999", "=0", ""},
      {"1e30", "0", "50", "0", "=1", "=0", ""},
      {"50", "0", "0", "0", "=0x1.fffffffffcp-1", "=0", "CDiv guard gives zn = BigValue"},
      {"0", "0", "0", "0", "=0x1.fffffffffcp-1", "=0", ""},
      {"123", "-45", "5e-7", "0", "=0x1.fffffffffcp-1", "=0", "any Z0 below NearZero"},
  };
  for (const ImpedanceCase& c : cases) {
    SCOPED_TRACE(std::string(c.a_re) + ", " + c.a_im + " / " + c.b_re + ", " + c.b_im + " " +
                 c.note);
    EXPECT_DIGITS2(ZToGamma(C6(c.a_re, c.a_im), C6(c.b_re, c.b_im)), c.re, c.im);
  }
}

struct UnaryCase {
  const char *in_re, *in_im, *re, *im, *note;
};

TEST(GammaToVSWR, WorkedExamples) {
  const UnaryCase cases[] = {
      {"0", "0", "=1", "=0", "matched load"},
      {"0.5", "0", "=3", "=0", ""},
      {"-0.5", "0", "=3", "=180", ""},
      {"0", "0.5", "=3", "=90", ""},
      {"0", "-0.5", "=3", "=-90", ""},
      {"0.2", "0.3", "=2.127712936886", "=56.3099324739", ""},
      {"-0.3", "-0.4", "=3", "=-126.869897646", ""},
      {"0.9999", "0", "=19998.99995956", "=0", ""},
      {"0.999998", "0", "=999999.116212", "=0", "t ~ 2e-6: no guard"},
      {"0.9999995", "0", "=1e12", "=0", "t ~ 5e-7: guard"},
      {"1", "0", "=1e12", "=0", "open circuit"},
      {"-1", "0", "=1e12", "=180", "the angle passes the guard"},
      {"0", "1", "=1e12", "=90", ""},
      {"2", "0", "=1e12", "=0", "t negative"},
  };
  for (const UnaryCase& c : cases) {
    SCOPED_TRACE(std::string(c.in_re) + ", " + c.in_im + " " + c.note);
    EXPECT_DIGITS2(GammaToVSWR(C6(c.in_re, c.in_im)), c.re, c.im);
  }
}

TEST(VSWRToGamma, WorkedExamples) {
  const UnaryCase cases[] = {
      {"1", "0", "=0", "=0", ""},
      {"1", "90", "=0", "=0", "the angle has no effect on a zero magnitude"},
      {"0.5", "0", "=0", "=0", "below 1 counts as a perfect match"},
      {"0.5", "135", "=0", "=0", "no negative zero"},
      {"-3", "0", "=0", "=0", ""},
      {"1.5", "0", "=0.2", "=0", ""},
      {"2", "0", "=0.3333333333335", "=0", ""},
      {"3", "0", "=0.5", "=0", ""},
      {"3", "180", "=-0.5", "=-5.10338095907e-12", "what PolarToRect leaves at 180 degrees"},
      {"2", "30", "=0.2886751345945", "=0.1666666666672", ""},
      {"1e12", "0", "=0x1.fffffffffcp-1", "=0", "does not lead back to exactly 1"},
      {"1e30", "0", "=1", "=0", ""},
  };
  for (const UnaryCase& c : cases) {
    SCOPED_TRACE(std::string(c.in_re) + ", " + c.in_im + " " + c.note);
    EXPECT_DIGITS2(VSWRToGamma(C6(c.in_re, c.in_im)), c.re, c.im);
  }
}

TEST(Reflection, OverflowsOnlyInTheirStores) {
  EXPECT_THROW((void)GammaToZ(C6("0.5", "0"), C6("1e38", "0")), FloatingPointError);
  EXPECT_THROW((void)ZToGamma(C6("1e38", "0"), C6("1e-5", "0")), FloatingPointError);
  EXPECT_THROW((void)GammaToVSWR(C6("1.5e38", "1.5e38")), FloatingPointError);
  EXPECT_THROW((void)VSWRToGamma(C6("3", "6e20")), FloatingPointError);
}

}  // namespace
}  // namespace koberlin
