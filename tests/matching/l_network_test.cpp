#include "matching/l_network.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstddef>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/reflection.h"
#include "tests/support/digits.h"
#include "tests/support/long_double.h"
#include "tests/support/random_cases.h"
#include "text/format_eng.h"

namespace koberlin::matching {
namespace {

using test::C6;
using test::R6;
using Cx = std::complex<long double>;

std::string PartText(const Element& e) {
  switch (e.part) {
    case Part::kInductor:
      return FormatEng(e.value, 3, Unit::kHenries);
    case Part::kCapacitor:
      return FormatEng(e.value, 3, Unit::kFarads);
    case Part::kNone:
      break;
  }
  return "none";
}

std::string Describe(const LNetwork& n) {
  return std::string(n.topology == Topology::kSeriesFirst ? "series-first" : "shunt-first") +
         ": series " + PartText(n.series) + ", shunt " + PartText(n.shunt) + ", Q " +
         FormatEng(n.loaded_q, 3, Unit::kNone);
}

// Hand-worked at 1 GHz against 50 ohms: 25 ohms needs X = +-25 ohms in series and
// B = +-20 mS in shunt (3.979 nH with 3.183 pF, or 6.366 pF with 7.958 nH), Q = 1.
struct DesignCase {
  const char* name;
  TComplex load;
  TComplex z0;
  std::vector<std::string> networks;
};

TEST(LNetwork, DesignsAtOneGigahertz) {
  const DesignCase cases[] = {
      {"below Z0: series-first only",
       C6("25", "0"),
       C6("50", "0"),
       {"series-first: series 3.979 nH, shunt 3.183 pF, Q 1.000",
        "series-first: series 6.366 pF, shunt 7.958 nH, Q 1.000"}},
      {"above Z0: shunt-first only",
       C6("100", "0"),
       C6("50", "0"),
       {"shunt-first: series 7.958 nH, shunt 1.592 pF, Q 1.000",
        "shunt-first: series 3.183 pF, shunt 15.915 nH, Q 1.000"}},
      // R = R0: one series-first root, a lone capacitor, which shunt-first finds again.
      {"on the R = R0 circle",
       C6("50", "50"),
       C6("50", "0"),
       {"series-first: series 3.183 pF, shunt none, Q 0",
        "shunt-first: series 7.958 nH, shunt 3.183 pF, Q 1.000"}},
      // G = G0: a lone shunt inductor of 1/(0.02 * 2 pi 1e9), which series-first finds
      // again.
      {"on the G = G0 circle",
       C6("25", "-25"),
       C6("50", "0"),
       {"series-first: series 7.958 nH, shunt 3.183 pF, Q 1.000",
        "shunt-first: series none, shunt 7.958 nH, Q 0"}},
      {"the load is Z0", C6("50", "0"), C6("50", "0"), {}},
      // A complex Z0 is matched, not conjugate-matched: 30 - j40 is already matched.
      {"the load is a complex Z0", C6("30", "-40"), C6("30", "-40"), {}},
  };
  for (const DesignCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> got;
    for (const LNetwork& n : DesignLNetworks(c.load, c.z0, R6("1e9"))) got.push_back(Describe(n));
    EXPECT_EQ(got, c.networks);
  }
}

struct RefusalCase {
  const char* name;
  TComplex load;
  TComplex z0;
  const char* frequency;
  const char* message;
};

TEST(LNetwork, RefusesWhatNoLosslessNetworkMatches) {
  const RefusalCase cases[] = {
      {"no frequency", C6("25", "0"), C6("50", "0"), "0", "the frequency must be above 0 Hz"},
      {"negative frequency", C6("25", "0"), C6("50", "0"), "-1e9",
       "the frequency must be above 0 Hz"},
      {"reactive Z0", C6("25", "0"), C6("0", "50"), "1e9",
       "Z0 has no resistance (R <= 0): nothing matches to it"},
      {"reactive load", C6("0", "10"), C6("50", "0"), "1e9",
       "the load has no resistance (R <= 0): no lossless network matches it"},
      {"active load", C6("-5", "0"), C6("50", "0"), "1e9",
       "the load has no resistance (R <= 0): no lossless network matches it"},
      // (Z - Z0)/(Z + Z0) = -j200/20 although R > 0: a complex Z0 allows it.
      {"|Gamma| of 10", C6("10", "-100"), C6("10", "100"), "1e9",
       "the load reflects all it takes (|Gamma| >= 1): no lossless network matches it"},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      DesignLNetworks(c.load, c.z0, R6(c.frequency));
      ADD_FAILURE() << "no refusal";
    } catch (const MatchRefused& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TComplex Stored(Cx z) {
  return {Real6::Store(test::X(z.real())), Real6::Store(test::X(z.imag()))};
}

Cx Value(TComplex z) {
  return {test::L(z.Re.Load()), test::L(z.Im.Load())};
}

// Solutions per topology, by the chart's circles: the line Re Z = R (series-first: the
// series part moves the load along it) meets the circle Re(1/Z) = G0, centre and radius
// 1/(2 G0), twice inside, once on its edge; shunt-first the same in the admittance plane.
// `margin` gets how far the nearer of the two lies from a tangent, relative to the radius.
int CircleCount(long double line, long double radius, long double& margin) {
  const long double m = (radius - std::fabs(line - radius)) / radius;
  margin = std::fmin(margin, std::fabs(m));
  return m > 0 ? 2 : 0;
}

// The element's reactance (series) or susceptance (shunt) from its value.
long double Reactance(const Element& e, long double omega, bool series) {
  const long double v = test::L(e.value.Load());
  switch (e.part) {
    case Part::kInductor:
      return series ? omega * v : -1 / (omega * v);
    case Part::kCapacitor:
      return series ? -1 / (omega * v) : omega * v;
    case Part::kNone:
      break;
  }
  return 0;
}

// One load, Z0 and frequency drawn for the check below.
struct Draw {
  Cx z0;
  Cx gamma;  // the load's, against z0
  long double hertz;
};

// For loads in every quadrant of the chart (|Gamma| < 0.99, after rows nearer the rim and
// the centre), real and complex Z0, 1 kHz to 100 GHz: each network rebuilt in long double
// from its part values (64 bits, far finer than the bound) leaves |Gamma| below 1e-5, a
// return loss of 100 dB or more; as many networks come as the circles allow, and where a
// topology has two they are the two roots, the positive node reactance (susceptance)
// first: so every solution is there once and none is invented.
TEST(LNetwork, RandomLoadsAreMatchedByEverySolutionAndNoneIsMissed) {
  const long double two_pi = 2 * std::acos(-1.0L);
  const auto gamma_at = [&](long double radius, long double turns) {
    return std::polar(radius, two_pi * turns);
  };
  std::vector<Draw> draws = {
      {{50, 0}, gamma_at(0.999999L, 0), 1e3L},       // 50 Mohm
      {{50, 0}, gamma_at(0.999999L, 0.5L), 1e11L},   // 25 uohm
      {{50, 0}, gamma_at(0.999999L, 0.25L), 1e11L},  // nearly a pure inductance
      {{50, 0}, gamma_at(0.999999L, -0.25L), 1e3L},  // nearly a pure capacitance
      {{50, 0}, gamma_at(0.999999L, 0.125L), 1e9L},
      {{50, 0}, gamma_at(1e-9L, 0.3L), 1e9L},  // within a hair of Z0
      {{1, 0}, gamma_at(0.999L, 0.6L), 1e3L},
      {{1000, 0}, gamma_at(0.999L, 0.9L), 1e11L},
      // Z0 with |X0| = 2 R0; most of its rim has no resistance, not these points.
      {{10, 20}, gamma_at(0.999L, 0.5L), 1e6L},
      {{10, 20}, gamma_at(0.999L, 0.75L), 1e6L},
      {{10, -20}, gamma_at(0.999L, 0.05L), 1e6L},
  };
  std::mt19937_64 random(17);
  std::uniform_real_distribution<long double> unit(0, 1);
  const int random_draws = test::RandomCases(100000);
  for (int i = 0; i < random_draws; ++i) {
    const long double r0 = std::pow(10.0L, 3 * unit(random));
    const long double x0 = i % 2 == 0 ? 0 : r0 * (4 * unit(random) - 2);
    const Cx gamma = std::polar(0.99L * std::sqrt(unit(random)), two_pi * unit(random));
    draws.push_back({{r0, x0}, gamma, std::pow(10.0L, 3 + 8 * unit(random))});
  }
  int designed = 0;
  long double worst = 0;
  for (const Draw& draw : draws) {
    const TComplex z0 = Stored(draw.z0);
    const TComplex load = Stored(Value(z0) * (1.0L + draw.gamma) / (1.0L - draw.gamma));
    const Real6 frequency = Real6::Store(test::X(draw.hertz));
    const Cx zl = Value(load);
    const Cx z0v = Value(z0);
    SCOPED_TRACE(::testing::Message() << "load " << zl << " z0 " << z0v);
    if (zl.real() <= 0) {
      EXPECT_THROW(DesignLNetworks(load, z0, frequency), MatchRefused);
      continue;
    }
    const std::vector<LNetwork> networks = DesignLNetworks(load, z0, frequency);
    long double margin = 1;
    const Cx yl = 1.0L / zl;
    const int series_first = CircleCount(zl.real(), 1 / (2 * (1.0L / z0v).real()), margin);
    const int shunt_first = CircleCount(yl.real(), 1 / (2 * z0v.real()), margin);
    const long double omega = two_pi * test::L(frequency.Load());
    std::vector<long double> nodes[2];  // per topology
    for (const LNetwork& n : networks) {
      const long double x = Reactance(n.series, omega, true);
      const long double b = Reactance(n.shunt, omega, false);
      Cx seen;
      Cx node;
      if (n.topology == Topology::kSeriesFirst) {
        node = zl + Cx(0, x);
        seen = 1.0L / (1.0L / node + Cx(0, b));
      } else {
        node = yl + Cx(0, b);
        seen = 1.0L / node + Cx(0, x);
      }
      nodes[static_cast<int>(n.topology)].push_back(node.imag());
      const long double q = std::fabs(node.imag()) / node.real();
      const long double reflected = std::abs((seen - z0v) / (seen + z0v));
      EXPECT_LT(reflected, 1e-5L) << Describe(n);
      EXPECT_LE(std::fabs(test::L(n.loaded_q.Load()) - q), 1e-6L * (1 + q)) << Describe(n);
      worst = std::max(worst, reflected);
      ++designed;
    }
    if (margin > 1e-9L) {
      EXPECT_EQ(nodes[0].size(), static_cast<std::size_t>(series_first));
      EXPECT_EQ(nodes[1].size(), static_cast<std::size_t>(shunt_first));
      EXPECT_TRUE(std::is_sorted(
          networks.begin(), networks.end(),
          [](const LNetwork& a, const LNetwork& b) { return a.topology < b.topology; }));
      for (const std::vector<long double>& roots : nodes) {
        if (roots.size() == 2) {
          EXPECT_GT(roots[0], 0);
          EXPECT_LT(roots[1], 0);
        }
      }
    }
  }
  EXPECT_GT(designed, random_draws);
  RecordProperty("worst_reflection", (std::ostringstream() << static_cast<double>(worst)).str());
}

// The cascade of the library itself, from the parts' stored values, through the
// calculator's conversion: a return loss of 100 dB or more.
TEST(LNetwork, InputImpedanceOfEachDesignIsZ0) {
  const TComplex z0 = C6("50", "10");
  for (const TComplex load : {C6("5", "-20"), C6("300", "200"), C6("20", "0"), C6("70", "-5")}) {
    for (const LNetwork& n : DesignLNetworks(load, z0, R6("2.45e9"))) {
      const TComplex seen = InputImpedance(n.topology, n.series, n.shunt, load, R6("2.45e9"));
      const long double reflected = test::L(CAbs(ZToGamma(seen, z0)).Load());
      EXPECT_LT(reflected, 1e-5L) << Describe(n);
    }
  }
}

// A short stays a short across the shunt part, so that only the series part is seen (this
// divided by zero once); with the series part next to it, the two are in parallel.
TEST(LNetwork, InputImpedanceOfAShort) {
  const Real6 hz = R6("1e8");
  const Element inductor{Part::kInductor, R6("1e-7")};     // j62.83 ohms at 100 MHz
  const Element capacitor{Part::kCapacitor, R6("1e-11")};  // -j159.15 ohms
  const Element none{};
  const TComplex shorted = C6("0", "0");
  struct Case {
    const char* what;
    Topology topology;
    Element series;
    long double reactance;
  } const cases[] = {
      {"shunt part shorted out", Topology::kShuntFirst, inductor, 62.8318530718L},
      {"no series part: the short", Topology::kSeriesFirst, none, 0},
      {"the inductor across the capacitor", Topology::kSeriesFirst, inductor,
       1 / (1 / 62.8318530718L - 1 / 159.154943092L)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TComplex seen = InputImpedance(c.topology, c.series, capacitor, shorted, hz);
    EXPECT_TRUE(seen.Re.IsZero());
    EXPECT_LT(std::fabs(test::L(seen.Im.Load()) - c.reactance), 1e-7L);
  }
}

}  // namespace
}  // namespace koberlin::matching
