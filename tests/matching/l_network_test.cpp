#include "matching/l_network.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstddef>
#include <random>
#include <string>
#include <vector>

#include "core/reflection.h"
#include "tests/support/digits.h"
#include "tests/support/long_double.h"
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

// For loads in every quadrant of the chart (|Gamma| < 0.99), real and complex Z0, 1 kHz to
// 100 GHz: each network rebuilt in long double from its part values leaves |Gamma| below
// 1e-5 (a return loss of 100 dB or more), and as many networks come as the circles allow.
TEST(LNetwork, RandomLoadsAreMatchedByEverySolutionAndNoneIsMissed) {
  std::mt19937_64 random(17);
  std::uniform_real_distribution<long double> unit(0, 1);
  const long double two_pi = 2 * std::acos(-1.0L);
  int designed = 0;
  for (int i = 0; i < 100000; ++i) {
    const long double r0 = std::pow(10.0L, 3 * unit(random));
    const long double x0 = i % 2 == 0 ? 0 : r0 * (4 * unit(random) - 2);
    const TComplex z0 = Stored({r0, x0});
    const Cx gamma = std::polar(0.99L * std::sqrt(unit(random)), two_pi * unit(random));
    const TComplex load = Stored(Value(z0) * (1.0L + gamma) / (1.0L - gamma));
    const Real6 frequency = Real6::Store(test::X(std::pow(10.0L, 3 + 8 * unit(random))));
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
    const int expected = CircleCount(zl.real(), 1 / (2 * (1.0L / z0v).real()), margin) +
                         CircleCount(yl.real(), 1 / (2 * z0v.real()), margin);
    if (margin > 1e-9L) {
      EXPECT_EQ(networks.size(), static_cast<std::size_t>(expected));
    }
    const long double omega = two_pi * test::L(frequency.Load());
    for (const LNetwork& n : networks) {
      const long double x = Reactance(n.series, omega, true);
      const long double b = Reactance(n.shunt, omega, false);
      Cx seen;
      long double q = 0;
      if (n.topology == Topology::kSeriesFirst) {
        const Cx node = zl + Cx(0, x);
        q = std::fabs(node.imag()) / node.real();
        seen = 1.0L / (1.0L / node + Cx(0, b));
      } else {
        const Cx node = yl + Cx(0, b);
        q = std::fabs(node.imag()) / node.real();
        seen = 1.0L / node + Cx(0, x);
      }
      const long double reflected = std::abs((seen - z0v) / (seen + z0v));
      EXPECT_LT(reflected, 1e-5L) << Describe(n);
      EXPECT_LE(std::fabs(test::L(n.loaded_q.Load()) - q), 1e-6L * (1 + q)) << Describe(n);
      ++designed;
    }
  }
  EXPECT_GT(designed, 100000);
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

}  // namespace
}  // namespace koberlin::matching
