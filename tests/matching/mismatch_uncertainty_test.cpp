#include "matching/mismatch_uncertainty.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <random>
#include <string>
#include <utility>

#include "core/reflection.h"
#include "tests/support/digits.h"
#include "tests/support/long_double.h"

namespace koberlin::matching {
namespace {

using test::C6;
using test::L;
using test::R6;
using test::X;

// A port known by its VSWR alone, through the flow's own conversion.
TComplex FromVswr(const char* vswr) {
  return VSWRToGamma(TComplex{R6(vswr), Real6{}});
}

long double PowerShare(long double decibels) {
  return std::pow(10.0L, decibels / 10.0L);
}

// Bird Technologies, 5015/5011 Series user manual, "Mismatch Uncertainty" (p. 9): a source
// of VSWR 1.50 (rho 0.200) into a sensor of VSWR 1.20 (rho 0.091) gives a mismatch
// uncertainty of (1 + rho_s rho_l)^2 - 1 = +-3.67 % of the power.
TEST(MismatchUncertainty, SourceOfVswrOnePointFiveIntoSensorOfOnePointTwo) {
  const MismatchUncertainty figures =
      WorkOutMismatchUncertainty(FromVswr("1.5"), FromVswr("1.2"), Phases::kUnknown);
  EXPECT_DIGITS(figures.product, "0.01818181818");
  EXPECT_DIGITS(figures.upper, "0.1565067502");
  EXPECT_DIGITS(figures.lower, "-0.1593785934");
  EXPECT_DIGITS(figures.source_loss, "0.1772876696");
  EXPECT_DIGITS(figures.load_loss, "0.0360412427");
  EXPECT_FALSE(figures.error);
  EXPECT_FALSE(figures.factor);
  EXPECT_LT(std::fabs(100 * (PowerShare(L(figures.upper.Load())) - 1) - 3.67L), 0.005L);
  EXPECT_EQ(WriteMismatchUncertainty(figures),
            (MismatchUncertaintyTexts{"0.157 dB", "-0.159 dB", "0.177 dB", "0.036 dB", "", ""}));
}

// Agilent E4416A/E4417A power meters service guide, "Measurement Uncertainty Analysis -
// Power Reference Level Test", Mismatch: the reference and the sensor, each of VSWR 1.05
// (rho 0.0244), give a worst-case mismatch of 1 +- 2 rho_s rho_d, about +-0.119 %.
TEST(MismatchUncertainty, PowerReferenceOfVswrOnePointOhFive) {
  const MismatchUncertainty figures =
      WorkOutMismatchUncertainty(FromVswr("1.05"), FromVswr("1.05"), Phases::kUnknown);
  // The stored 1.05 is 1.05 to 12 digits, and its excess over 1 to 10 only.
  EXPECT_DIGITS(figures.product, "0.0005948839976");
  EXPECT_DIGITS(figures.upper, "0.0051655604");
  EXPECT_DIGITS(figures.lower, "-0.0051686343");
  EXPECT_EQ(figures.source_loss, figures.load_loss);
  EXPECT_DIGITS(figures.load_loss, "0.0025843171");
  // The note leaves out the square of the product, 4e-5 % here.
  EXPECT_LT(std::fabs(100 * (PowerShare(L(figures.upper.Load())) - 1) - 0.119L), 0.0005L);
  EXPECT_LT(std::fabs(100 * (1 - PowerShare(L(figures.lower.Load()))) - 0.119L), 0.0005L);
}

// Known phases. Digits from a 30-digit restatement of the formulas, to the 1e-10 dB that
// the stored 1 - share and 1 +- product carry; "=" pins the bytes.
TEST(MismatchUncertainty, KnownPhasesAndGuards) {
  struct Case {
    const char *gs_re, *gs_im, *gl_re, *gl_im;
    const char *upper, *lower, *source_loss, *load_loss, *error, *factor;
  } const cases[] = {
      // Both matched: nothing to lose, nothing uncertain.
      {"0", "0", "0", "0", "=0", "=0", "=0", "=0", "=0", "=0"},
      // A matched port makes the other's phase irrelevant: only its own loss remains.
      {"0", "0", "0.3", "-0.4", "=0", "=0", "=0", "1.2493873661", "=0", "-1.2493873661"},
      // Gs Gl real and positive: the error sits on the lower limit.
      {"0.2", "0", "0.5", "0", "0.8278537032", "-0.9151498112", "0.1772876696", "1.2493873661",
       "-0.9151498112", "-0.5115252245"},
      // Gs Gl = -|Gs||Gl|: on the upper limit; the factor is 10 log10(0.36).
      {"0", "0.5", "0", "0.5", "1.9382002602", "-2.4987747322", "1.2493873661", "1.2493873661",
       "1.9382002602", "-4.4369749923"},
      // In between, all four quadrants' signs.
      {"0.3", "-0.4", "-0.1", "0.6", "2.3064718342", "-3.1495391600", "1.2493873661",
       "2.0065945055", "-1.7230771133", "-1.5329047583"},
      // A port on the rim: no logarithm of 1 - product, Log10's floor stands in.
      {"1", "0", "1", "0", "6.0205999133", "=-400", "=200", "=200", "=-400", "=0"},
      {"0", "1", "0.5", "0", "3.5218251811", "-6.0205999133", "=200", "1.2493873661",
       "0.9691001301", "-202.21848750"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.gs_re) + " + j" + c.gs_im + " and " + c.gl_re + " + j" + c.gl_im);
    const MismatchUncertainty figures =
        WorkOutMismatchUncertainty(C6(c.gs_re, c.gs_im), C6(c.gl_re, c.gl_im), Phases::kKnown);
    EXPECT_DIGITS(figures.upper, c.upper);
    EXPECT_DIGITS(figures.lower, c.lower);
    EXPECT_DIGITS(figures.source_loss, c.source_loss);
    EXPECT_DIGITS(figures.load_loss, c.load_loss);
    ASSERT_TRUE(figures.error && figures.factor);
    EXPECT_DIGITS(*figures.error, c.error);
    EXPECT_DIGITS(*figures.factor, c.factor);
  }
}

TEST(MismatchUncertainty, AlignedPhasesReachTheLimitsToTheBit) {
  const MismatchUncertainty worst =
      WorkOutMismatchUncertainty(C6("0", "0.5"), C6("0", "0.5"), Phases::kKnown);
  EXPECT_EQ(*worst.error, worst.upper);
  const MismatchUncertainty best =
      WorkOutMismatchUncertainty(C6("0.2", "0"), C6("0.5", "0"), Phases::kKnown);
  EXPECT_EQ(*best.error, best.lower);
  EXPECT_EQ(WriteMismatchUncertainty(worst),
            (MismatchUncertaintyTexts{"1.938 dB", "-2.499 dB", "1.249 dB", "1.249 dB", "1.938 dB",
                                      "-4.437 dB"}));
}

// The limits are the extremes of the phase-known error as the load's phase goes round.
TEST(MismatchUncertainty, LimitsBoundTheErrorOverEveryPhase) {
  const TComplex gs = C6("0.3", "-0.4");
  Real6 highest = R6("-1000");
  Real6 lowest = R6("1000");
  MismatchUncertainty figures;
  for (int degrees = -180; degrees < 180; ++degrees) {
    const TComplex gl = PolarToRect(TComplex{R6("0.6"), R6(std::to_string(degrees).c_str())});
    figures = WorkOutMismatchUncertainty(gs, gl, Phases::kKnown);
    if (L(figures.error->Load()) > L(highest.Load())) highest = *figures.error;
    if (L(figures.error->Load()) < L(lowest.Load())) lowest = *figures.error;
  }
  EXPECT_DIGITS(figures.upper, "2.2788670461");   // 20 log10 1.3
  EXPECT_DIGITS(figures.lower, "-3.0980391997");  // 20 log10 0.7
  // A whole degree lies within half a degree of each extreme.
  EXPECT_LE(L(highest.Load()), L(figures.upper.Load()));
  EXPECT_GT(L(highest.Load()), L(figures.upper.Load()) - 0.001L);
  EXPECT_GE(L(lowest.Load()), L(figures.lower.Load()));
  EXPECT_LT(L(lowest.Load()), L(figures.lower.Load()) + 0.001L);
}

// Against the formulas in long double, on the stored components of random pairs in every
// quadrant inside |G| < 0.95 (so 1 - product keeps its digits): only the roundings of the
// stored steps may differ, and every phase-known error lies within the limits.
TEST(MismatchUncertainty, AgreesWithTheFormulasOnRandomPairs) {
  std::mt19937_64 random(20261213);
  std::uniform_real_distribution<long double> part(-0.95L, 0.95L);
  const auto stored_coefficient = [&] {
    for (;;) {
      const TComplex g{Real6::Store(X(part(random))), Real6::Store(X(part(random)))};
      const std::complex<long double> z(L(g.Re.Load()), L(g.Im.Load()));
      if (std::abs(z) < 0.95L) return std::pair{g, z};
    }
  };
  const auto expect_close = [](Real6 actual, long double expected) {
    EXPECT_LT(std::fabs(L(actual.Load()) - expected), 1e-10L + std::fabs(expected) * 1e-11L)
        << static_cast<double>(expected);
  };
  for (int i = 0; i < 10000; ++i) {
    const auto [gs, zs] = stored_coefficient();
    const auto [gl, zl] = stored_coefficient();
    SCOPED_TRACE(i);
    const long double product = std::abs(zs) * std::abs(zl);
    const long double source_share = std::norm(zs);
    const long double load_share = std::norm(zl);
    const long double distance = std::abs(1.0L - zs * zl);
    const MismatchUncertainty figures = WorkOutMismatchUncertainty(gs, gl, Phases::kKnown);
    expect_close(figures.product, product);
    expect_close(figures.upper, 20 * std::log10(1 + product));
    expect_close(figures.lower, 20 * std::log10(1 - product));
    expect_close(figures.source_loss, -10 * std::log10(1 - source_share));
    expect_close(figures.load_loss, -10 * std::log10(1 - load_share));
    expect_close(*figures.error, 20 * std::log10(distance));
    expect_close(*figures.factor,
                 10 * std::log10((1 - source_share) * (1 - load_share) / (distance * distance)));
    EXPECT_LE(L(figures.lower.Load()), L(figures.error->Load()));
    EXPECT_LE(L(figures.error->Load()), L(figures.upper.Load()));
    EXPECT_LE(L(figures.factor->Load()), 1e-10L);  // at most 1 of the power
  }
}

}  // namespace
}  // namespace koberlin::matching
