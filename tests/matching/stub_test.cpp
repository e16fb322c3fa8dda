#include "matching/stub.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/reflection.h"
#include "tests/support/digits.h"
#include "tests/support/long_double.h"
#include "tests/support/random_cases.h"

namespace koberlin::matching {
namespace {

using test::C6;
using test::L;
using test::R6;
using test::X;
using Complex = std::complex<long double>;

constexpr long double kPi = std::numbers::pi_v<long double>;

template <typename Run>
::testing::AssertionResult Refuses(Run run, const std::string& message) {
  try {
    static_cast<void>(run());
  } catch (const std::invalid_argument& e) {
    if (e.what() == message) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "refused with \"" << e.what() << "\"";
  }
  return ::testing::AssertionFailure() << "accepted, expected \"" << message << "\"";
}

// Pozar, Microwave Engineering, section 5.2 (single-stub tuning), Example 5.2: ZL = 60 − j80
// ohms on 50 ohms, matched by shorted shunt stubs at d = 0.110 and 0.260 wavelengths, of
// 0.095 and 0.405 wavelengths, read off the chart to three places (the second distance is
// 0.2594 by the closed form, so it is held to two). The other rows, to ten places, from the closed
// form restated in double precision (Python); the open stub is a quarter wavelength off the shorted
// one.
TEST(ShuntStub, WorkedExamples) {
  struct Case {
    TComplex gamma;
    const char* distance[2];
    const char* open[2];
    const char* shorted[2];
  } const cases[] = {
      {ZToGamma(C6("60", "-80"), C6("50", "0")),
       {"0.110", "0.26"},
       {"0.345", "0.155"},
       {"0.095", "0.405"}},
      {ZToGamma(C6("60", "-80"), C6("50", "0")),
       {"0.1104232186", "0.2594445306"},
       {"0.3449746216", "0.1550253784"},
       {"0.0949746216", "0.4050253784"}},
      // Real loads: the conductance circle is reached 60 electrical degrees either side of
      // the maximum or the minimum.
      {C6("0.5", "0"),
       {"0.1666666667", "0.3333333333"},
       {"0.3635927629", "0.1364072371"},
       {"0.1135927629", "0.3864072371"}},
      {C6("-0.5", "0"),
       {"0.0833333333", "0.4166666667"},
       {"0.1364072371", "0.3635927629"},
       {"0.3864072371", "0.1135927629"}},
      {C6("0", "0.6"),
       {"0.3012081912", "0.4487918088"},
       {"0.3435835209", "0.1564164791"},
       {"0.0935835209", "0.4064164791"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance[0]);
    const std::vector<StubSolution> solutions = DesignShuntStubs(c.gamma, C6("50", "0"));
    ASSERT_EQ(solutions.size(), 2U);
    for (std::size_t i = 0; i < 2; ++i) {
      EXPECT_DIGITS(solutions[i].distance.wavelengths, c.distance[i]);
      EXPECT_DIGITS(solutions[i].open_stub.wavelengths, c.open[i]);
      EXPECT_DIGITS(solutions[i].short_stub.wavelengths, c.shorted[i]);
    }
  }
}

TEST(ShuntStub, MatchedLoadNeedsNone) {
  EXPECT_TRUE(DesignShuntStubs(C6("0", "0"), C6("50", "0")).empty());
  EXPECT_TRUE(DesignShuntStubs(ZToGamma(C6("75", "0"), C6("75", "0")), C6("75", "0")).empty());
}

TEST(ShuntStub, RefusesWhatItCannotMatch) {
  struct Case {
    TComplex gamma, z0;
    const char* message;
  } const cases[] = {
      {C6("0.2", "0"), C6("50", "10"), "Stubs and quarter-wave transformers need a real Z0"},
      {C6("0.2", "0"), C6("50", "-1e-30"), "Stubs and quarter-wave transformers need a real Z0"},
      {C6("0.2", "0"), C6("0", "0"), "Z0 must be above 0 ohms"},
      {C6("0.2", "0"), C6("-50", "0"), "Z0 must be above 0 ohms"},
      {C6("1", "0"), C6("50", "0"), "A load with |Gamma| of 1 or more cannot be matched"},
      {C6("0", "-1"), C6("50", "0"), "A load with |Gamma| of 1 or more cannot be matched"},
      {C6("-2", "0.5"), C6("50", "0"), "A load with |Gamma| of 1 or more cannot be matched"},
      // No resistance: j30 ohms stores a |Gamma| of 1 here.
      {ZToGamma(C6("0", "30"), C6("50", "0")), C6("50", "0"),
       "A load with |Gamma| of 1 or more cannot be matched"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_TRUE(Refuses([&] { return DesignShuntStubs(c.gamma, c.z0); }, c.message));
  }
}

TEST(LineLength, MetresAtAFrequency) {
  // 0.25 × 299792458 × 0.66 ÷ 2e9 = 0.024732877785 exactly.
  EXPECT_DIGITS(Metres(R6("0.25"), R6("2e9"), R6("0.66")), "0.024732877785");
  EXPECT_DIGITS(Metres(R6("1"), R6("299792458"), R6("1")), "1.00000000000");
  EXPECT_DIGITS(Metres(R6("0"), R6("1e3"), R6("1")), "=0");
  EXPECT_TRUE(Refuses([] { return Metres(R6("0.1"), R6("0"), R6("1")); },
                      "The frequency must be above 0 Hz"));
  EXPECT_TRUE(Refuses([] { return Metres(R6("0.1"), R6("-1e9"), R6("1")); },
                      "The frequency must be above 0 Hz"));
  for (const char* factor : {"0", "-0.5", "1.01"}) {
    EXPECT_TRUE(Refuses([&] { return Metres(R6("0.1"), R6("1e9"), R6(factor)); },
                        "The velocity factor must be above 0 and at most 1"));
  }
}

// The tuning distances by Pozar's closed form (section 5.2): with z = r + jx normalised,
// tan(beta d) = (x ± sqrt(r((1 − r)² + x²))) / (r − 1); on the circle r = 1 the roots are
// −x/2 and an infinite one, a quarter wavelength.
std::vector<long double> ClosedFormDistances(Complex z) {
  const long double r = z.real(), x = z.imag();
  if (std::fabs(r - 1) < 1e-4L) return {};  // the division loses the digits: the cascade judges
  const long double root = std::sqrt(r * ((1 - r) * (1 - r) + x * x));
  const long double tangents[] = {(x + root) / (r - 1), (x - root) / (r - 1)};
  std::vector<long double> distances;
  for (const long double t : tangents) {
    const long double d = std::atan(t) / (2 * kPi);
    distances.push_back(d < 0 ? d + 0.5L : d);
  }
  return distances;
}

// Distances along a half-wave-periodic line: 0.4999 and 0.0001 are close.
long double Apart(long double a, long double b) {
  const long double d = std::fabs(a - b);
  return std::min(d, 0.5L - d);
}

// |Gamma| at the input of the cascade: the load, the line, the stub across it.
long double Residual(Complex z, long double distance, long double stub, bool open) {
  const Complex j{0, 1};
  const long double t = std::tan(2 * kPi * distance);
  const Complex seen = (z + j * t) / (1.0L + j * z * t);
  const long double s = std::tan(2 * kPi * stub);
  const Complex y = 1.0L / seen + (open ? j * s : -j / s);
  return std::abs((1.0L - y) / (1.0L + y));
}

// Random loads all over the chart inside |Gamma| = 0.99, and the edges: both solutions
// cascaded in the model above match to within 1e-8, and the distances are those of the
// closed form, which knows nothing of the conductance circle the library works on.
TEST(ShuntStub, MatchesEveryLoadInTheCascadeModel) {
  std::vector<TComplex> loads = {
      C6("1e-9", "0"),  C6("0", "0.98"),     C6("-0.98", "0"),    C6("0.98", "0"),
      C6("0", "-1e-5"), C6("-0.5", "1e-5"),  C6("-0.5", "-1e-5"), C6("0.7", "-0.7"),
      C6("0.2", "0.3"), C6("-0.69", "0.69"), C6("1e-7", "1e-7"),
  };
  std::mt19937_64 random(20261213);
  std::uniform_real_distribution<long double> unit(0, 1);
  for (int i = 0; i < test::RandomCases(100000); ++i) {
    const long double radius = 0.99L * std::sqrt(unit(random)), turn = 2 * kPi * unit(random);
    loads.push_back(TComplex{Real6::Store(X(radius * std::cos(turn))),
                             Real6::Store(X(radius * std::sin(turn)))});
  }
  long double worst = 0;
  for (const TComplex& gamma : loads) {
    const Complex g{L(gamma.Re.Load()), L(gamma.Im.Load())};
    SCOPED_TRACE(testing::Message() << g);
    const Complex z = (1.0L + g) / (1.0L - g);
    const std::vector<StubSolution> solutions = DesignShuntStubs(gamma, C6("50", "0"));
    ASSERT_EQ(solutions.size(), 2U);
    EXPECT_LE(L(solutions[0].distance.wavelengths.Load()),
              L(solutions[1].distance.wavelengths.Load()));
    const std::vector<long double> closed = ClosedFormDistances(z);
    for (const StubSolution& s : solutions) {
      const long double distance = L(s.distance.wavelengths.Load());
      const long double open = L(s.open_stub.wavelengths.Load());
      const long double shorted = L(s.short_stub.wavelengths.Load());
      for (const LineLength& length : {s.distance, s.open_stub, s.short_stub}) {
        const long double wavelengths = L(length.wavelengths.Load());
        EXPECT_GE(wavelengths, 0);
        EXPECT_LE(wavelengths, 0.5L);
        EXPECT_LT(std::fabs(L(length.degrees.Load()) - 360 * wavelengths), 1e-9L);
      }
      EXPECT_LT(std::fabs(Apart(open, shorted) - 0.25L), 1e-12L);
      if (!closed.empty()) {
        EXPECT_LT(std::min(Apart(distance, closed[0]), Apart(distance, closed[1])), 1e-9L);
      }
      // Gamma stored as a tiny value has the calculator's angle of 0, not its own.
      const long double bound = std::abs(g) < 1e-6L ? 1e-6L : 1e-8L;
      for (const bool is_open : {true, false}) {
        const long double residual = Residual(z, distance, is_open ? open : shorted, is_open);
        EXPECT_LT(residual, bound);
        if (std::abs(g) >= 1e-6L) worst = std::max(worst, residual);
      }
    }
  }
  RecordProperty("worst_residual", (std::ostringstream() << static_cast<double>(worst)).str());
}

}  // namespace
}  // namespace koberlin::matching
