// The grid's lines and the VSWR circle in units of Γ: exact values where the arithmetic is
// exact, and every line checked against the load it stands for, computed independently
// from z = (1 + Γ)/(1 - Γ) and y = 1/z.
#include "smith/chart_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace koberlin::smith {
namespace {

using Complex = std::complex<double>;

Complex AsComplex(GammaPoint p) {
  return {p.re, p.im};
}

// Γ of a normalised impedance, or of a normalised admittance.
Complex GammaOf(GridFamily family, Complex w) {
  const Complex z = family == GridFamily::kImpedance ? w : 1.0 / w;
  return (z - 1.0) / (z + 1.0);
}

double Cross(Complex a, Complex b) {
  return a.real() * b.imag() - a.imag() * b.real();
}

TEST(ChartGeometry, ExactCirclesAndArcs) {
  struct CircleCase {
    GridFamily family;
    double value;
    GammaPoint centre;
    double radius;
  } const circles[] = {
      {GridFamily::kImpedance, 0, {0, 0}, 1},  // the rim
      {GridFamily::kImpedance, 1, {0.5, 0}, 0.5},     {GridFamily::kImpedance, 3, {0.75, 0}, 0.25},
      {GridFamily::kAdmittance, 0, {0, 0}, 1},        {GridFamily::kAdmittance, 1, {-0.5, 0}, 0.5},
      {GridFamily::kAdmittance, 3, {-0.75, 0}, 0.25},
  };
  for (const CircleCase& c : circles) {
    SCOPED_TRACE(std::to_string(c.value));
    const GridCircle circle = RealPartCircle(c.family, c.value);
    EXPECT_EQ(circle.centre.re, c.centre.re);
    EXPECT_EQ(circle.centre.im, c.centre.im);
    EXPECT_EQ(circle.radius, c.radius);
  }
  EXPECT_EQ(RealPartCrossing(GridFamily::kImpedance, 3), 0.5);
  EXPECT_EQ(RealPartCrossing(GridFamily::kAdmittance, 3), -0.5);

  struct ArcCase {
    GridFamily family;
    double value;
    GammaPoint from;
    GammaPoint to;
    double radius;
    bool clockwise_on_page;
  } const arcs[] = {
      {GridFamily::kImpedance, 1, {0, 1}, {1, 0}, 1, false},   // +j1 at the top
      {GridFamily::kImpedance, -1, {0, -1}, {1, 0}, 1, true},  // -j1 at the bottom
      {GridFamily::kImpedance, 0.5, {-0.6, 0.8}, {1, 0}, 2, false},
      {GridFamily::kAdmittance, 1, {0, -1}, {-1, 0}, 1, false},  // +j1 siemens: capacitive
      {GridFamily::kAdmittance, -1, {0, 1}, {-1, 0}, 1, true},
      {GridFamily::kAdmittance, 0.5, {0.6, -0.8}, {-1, 0}, 2, false},
  };
  for (const ArcCase& c : arcs) {
    SCOPED_TRACE(std::to_string(c.value));
    const GridArc arc = ImaginaryPartArc(c.family, c.value);
    EXPECT_EQ(arc.from.re, c.from.re);
    EXPECT_EQ(arc.from.im, c.from.im);
    EXPECT_EQ(arc.to.re, c.to.re);
    EXPECT_EQ(arc.to.im, c.to.im);
    EXPECT_EQ(arc.radius, c.radius);
    EXPECT_EQ(arc.clockwise_on_page, c.clockwise_on_page);
  }

  // (R - 1)/(R + 1): VSWR 2 is |Γ| = 1/3, VSWR 3 is 1/2, VSWR 1.5 is 0.2.
  EXPECT_EQ(VswrCircleRadius(2), 1.0 / 3);
  EXPECT_EQ(VswrCircleRadius(3), 0.5);
  EXPECT_EQ(VswrCircleRadius(1.5), 0.2);
  EXPECT_EQ(VswrCircleRadius(1), 0);
}

// Every load on a line of the grid lies on the circle or arc drawn for it: the loads
// w = value + jt (circles) and w = t + j·value (arcs), t from 0.001 to 1000.
TEST(ChartGeometry, EveryLoadOfALineLiesOnIt) {
  for (const GridFamily family : {GridFamily::kImpedance, GridFamily::kAdmittance}) {
    for (const GridValue& v : kGridValues) {
      SCOPED_TRACE(std::string(family == GridFamily::kImpedance ? "z " : "y ").append(v.text));
      const GridCircle circle = RealPartCircle(family, v.value);
      for (double sign : {1.0, -1.0}) {
        const GridArc arc = ImaginaryPartArc(family, sign * v.value);
        // The arc's centre, from its ends, radius and sense alone: an arc that turns
        // clockwise as seen (the page shows the Γ plane with +j up) has its centre right
        // of the chord from `from` to `to`.
        const Complex from = AsComplex(arc.from);
        const Complex to = AsComplex(arc.to);
        const Complex chord = to - from;
        const double half = std::abs(chord) / 2;
        const Complex left = Complex(0, 1) * chord / std::abs(chord);
        const double offset = std::sqrt(arc.radius * arc.radius - half * half);
        const Complex centre =
            (from + to) / 2.0 + (arc.clockwise_on_page ? -1.0 : 1.0) * offset * left;
        // The rim end is where the line meets the rim: w = j·value.
        EXPECT_NEAR(std::abs(from - GammaOf(family, Complex(0, sign * v.value))), 0, 1e-12);
        for (double t = 0.001; t < 1000; t *= 1.7) {
          const Complex on_circle = GammaOf(family, Complex(v.value, sign * t));
          EXPECT_NEAR(std::abs(on_circle - AsComplex(circle.centre)), circle.radius, 1e-12);
          const Complex on_arc = GammaOf(family, Complex(t, sign * v.value));
          EXPECT_NEAR(std::abs(on_arc - centre), arc.radius, 1e-9);
          // Inside the rim, on the shorter arc: across the chord from the centre.
          EXPECT_LT(std::abs(on_arc), 1);
          EXPECT_LT(Cross(chord, on_arc - from) * Cross(chord, centre - from), 0);
        }
      }
    }
  }
}

// The VSWR circle holds the loads of that VSWR: |Γ| = radius gives VSWR (1 + |Γ|)/(1 - |Γ|).
TEST(ChartGeometry, VswrCircleHoldsLoadsOfThatVswr) {
  for (const double vswr : {1.001, 1.2, 2.0, 3.5, 10.0, 1e6}) {
    const double radius = VswrCircleRadius(vswr);
    EXPECT_NEAR((1 + radius) / (1 - radius), vswr, vswr * 1e-9);
  }
}

}  // namespace
// The quick test of PlaceOnDisc for a Γ well inside the rim gives what the plain rule
// (divide by |Γ| where it exceeds 1) gives, bit for bit: on random reflections of every
// size and on those around its threshold and the rim.
TEST(ChartGeometry, PlaceOnDiscAsThePlainRule) {
  const auto plain = [](double re, double im) {
    const double magnitude = std::hypot(re, im);
    if (magnitude > 1)
      return OnDisc{{re / magnitude, im / magnitude}, magnitude > 1 + kRimTolerance};
    return OnDisc{{re, im}, false};
  };
  std::vector<std::pair<double, double>> cases = {{0, 0},
                                                  {1, 0},
                                                  {0, -1},
                                                  {1 + 1e-9, 0},
                                                  {1 + 2e-9, 0},
                                                  {std::sqrt(0.99), 0},
                                                  {std::nextafter(std::sqrt(0.99), 0.0), 0},
                                                  {0.7, 0.7},
                                                  {-0.6, 0.8},
                                                  {std::numeric_limits<double>::quiet_NaN(), 0},
                                                  {3, 4}};
  std::mt19937_64 rng(5);
  std::uniform_real_distribution<double> angle(0, 6.283185307179586);
  std::uniform_real_distribution<double> near_rim(0.99, 1.01);
  std::uniform_real_distribution<double> any(-3, 3);
  for (int i = 0; i < 100000; ++i) {
    const double a = angle(rng);
    const double m = i % 2 ? near_rim(rng) : std::sqrt(0.99) * near_rim(rng);
    cases.emplace_back(m * std::cos(a), m * std::sin(a));
    cases.emplace_back(any(rng), any(rng));
  }
  for (const auto& [re, im] : cases) {
    const OnDisc got = PlaceOnDisc(re, im);
    const OnDisc want = plain(re, im);
    SCOPED_TRACE(std::to_string(re) + " " + std::to_string(im));
    if (std::isnan(re)) {
      ASSERT_TRUE(std::isnan(got.at.re));
      continue;
    }
    ASSERT_EQ(got.at.re, want.at.re);
    ASSERT_EQ(got.at.im, want.at.im);
    ASSERT_EQ(got.on_rim_instead, want.on_rim_instead);
  }
}

}  // namespace koberlin::smith
