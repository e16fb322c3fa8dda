#include "matching/quarter_wave.h"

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
using test::X;
using Complex = std::complex<long double>;
using enum TransformerPoint;

constexpr long double kPi = std::numbers::pi_v<long double>;

// Pozar, Microwave Engineering, section 2.5 (the quarter-wave transformer), its worked
// example: 100 ohms matched to 50 ohms by a quarter wave of 70.71 ohms. The other rows, to ten or
// eleven digits, from the closed form restated in double precision (Python).
TEST(QuarterWave, WorkedExamples) {
  struct Row {
    TransformerPoint point;
    const char *distance, *degrees, *resistance, *impedance;
  };
  struct Case {
    TComplex load;
    std::vector<Row> rows;
  } const cases[] = {
      {C6("100", "0"), {{kLoad, "=0", "=0", "100.000000000", "70.71"}}},
      {C6("100", "0"), {{kLoad, "=0", "=0", "100.000000000", "70.71067812"}}},
      {C6("25", "0"), {{kLoad, "=0", "=0", "25.0000000000", "35.3553390593"}}},
      {C6("60", "-80"),
       {{kVoltageMinimum, "0.1849338746", "66.57619487", "12.784532502", "25.2829314976"},
        {kVoltageMaximum, "0.4349338746", "156.5761949", "195.548800831", "98.880938717"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows[0].impedance);
    const std::vector<QuarterWaveSolution> solutions =
        DesignQuarterWave(ZToGamma(c.load, C6("50", "0")), C6("50", "0"));
    ASSERT_EQ(solutions.size(), c.rows.size());
    for (std::size_t i = 0; i < solutions.size(); ++i) {
      EXPECT_EQ(solutions[i].point, c.rows[i].point);
      EXPECT_DIGITS(solutions[i].distance.wavelengths, c.rows[i].distance);
      EXPECT_DIGITS(solutions[i].distance.degrees, c.rows[i].degrees);
      EXPECT_DIGITS(solutions[i].resistance, c.rows[i].resistance);
      EXPECT_DIGITS(solutions[i].impedance, c.rows[i].impedance);
    }
  }
}

TEST(QuarterWave, MatchedLoadNeedsNone) {
  EXPECT_TRUE(DesignQuarterWave(C6("0", "0"), C6("50", "0")).empty());
}

TEST(QuarterWave, RefusesAComplexZ0AndAnUnmatchableLoad) {
  struct Case {
    TComplex gamma, z0;
    const char* message;
  } const cases[] = {
      {C6("0.2", "0.1"), C6("50", "-25"), "Stubs and quarter-wave transformers need a real Z0"},
      {C6("0.2", "0.1"), C6("-50", "0"), "Z0 must be above 0 ohms"},
      {C6("0", "1"), C6("50", "0"), "A load with |Gamma| of 1 or more cannot be matched"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    try {
      DesignQuarterWave(c.gamma, c.z0);
      ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

// Random loads inside |Gamma| = 0.99, and Z0 from 1 to 1000 ohms: the impedance at each
// point, carried along the line by the textbook transformation, is real and is the
// resistance given; through the transformer it becomes Z0. A load is real when its stored
// Gamma has no imaginary part beyond the calculator's guard of 1e-6 (RectToPolar).
TEST(QuarterWave, MatchesEveryLoadInTheCascadeModel) {
  std::vector<TComplex> loads = {C6("1e-9", "0"),      C6("0.98", "0"),   C6("-0.98", "0"),
                                 C6("0", "0.98"),      C6("0.5", "1e-5"), C6("-0.5", "-1e-5"),
                                 C6("-0.5", "9.9e-7"), C6("0.3", "-0.4")};
  std::mt19937_64 random(20261214);
  std::uniform_real_distribution<long double> unit(0, 1);
  for (int i = 0; i < test::RandomCases(100000); ++i) {
    const long double radius = 0.99L * std::sqrt(unit(random)), turn = 2 * kPi * unit(random);
    loads.push_back(TComplex{Real6::Store(X(radius * std::cos(turn))),
                             Real6::Store(X(radius * std::sin(turn)))});
  }
  const Complex j{0, 1};
  long double worst = 0;
  for (std::size_t i = 0; i < loads.size(); ++i) {
    const Complex g{L(loads[i].Re.Load()), L(loads[i].Im.Load())};
    const long double z0 = std::pow(10.0L, 3 * unit(random));
    const TComplex stored_z0{Real6::Store(X(z0)), Real6{}};
    const long double line = L(stored_z0.Re.Load());
    SCOPED_TRACE(testing::Message() << g << " on " << line);
    const std::vector<QuarterWaveSolution> solutions = DesignQuarterWave(loads[i], stored_z0);
    const bool real = std::fabs(g.imag()) < 1e-6L;
    ASSERT_EQ(solutions.size(), real ? 1U : 2U);
    if (!real) {
      EXPECT_LT(L(solutions[0].distance.wavelengths.Load()),
                L(solutions[1].distance.wavelengths.Load()));
      EXPECT_NE(solutions[0].point, solutions[1].point);
      EXPECT_LT(std::fabs(L(solutions[1].distance.wavelengths.Load()) -
                          L(solutions[0].distance.wavelengths.Load()) - 0.25L),
                1e-12L);
    }
    const Complex load = line * (1.0L + g) / (1.0L - g);
    for (const QuarterWaveSolution& s : solutions) {
      const long double distance = L(s.distance.wavelengths.Load());
      EXPECT_EQ(s.point == kLoad, real);
      EXPECT_GE(distance, 0);
      EXPECT_LT(distance, 0.5L);
      EXPECT_LT(std::fabs(L(s.distance.degrees.Load()) - 360 * distance), 1e-9L);
      const long double t = std::tan(2 * kPi * distance);
      const Complex seen = line * (load + j * line * t) / (line + j * load * t);
      const long double resistance = L(s.resistance.Load());
      EXPECT_LT(std::fabs(seen.real() / resistance - 1), 1e-8L);
      if (s.point == kVoltageMaximum) {
        EXPECT_GT(resistance, line);
      }
      if (s.point == kVoltageMinimum) {
        EXPECT_LT(resistance, line);
      }
      const long double transformer = L(s.impedance.Load());
      EXPECT_LT(std::fabs(transformer * transformer / (line * resistance) - 1), 1e-11L);
      const Complex input = transformer * transformer / seen;
      const long double residual = std::abs((input - line) / (input + line));
      EXPECT_LT(residual, real ? 1e-5L : 1e-8L);
      if (!real) worst = std::max(worst, residual);
    }
  }
  RecordProperty("worst_residual", (std::ostringstream() << static_cast<double>(worst)).str());
}

}  // namespace
}  // namespace koberlin::matching
