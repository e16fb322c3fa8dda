#include "matching/e_series.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "tests/support/digits.h"
#include "tests/support/long_double.h"
#include "text/format_eng.h"

namespace koberlin::matching {
namespace {

using test::C6;
using test::R6;

// E48 and E96 are 10^(i/n) rounded to three digits throughout; E24 keeps its older values
// where they differ (26 -> 27 ... 83 -> 82), each one off the rounded power. E12 and E48
// take every other value of the series above them.
TEST(ESeries, TablesFollowTheirGeometricRule) {
  const auto e12 = SeriesValues(Series::kE12);
  const auto e24 = SeriesValues(Series::kE24);
  const auto e48 = SeriesValues(Series::kE48);
  const auto e96 = SeriesValues(Series::kE96);
  ASSERT_EQ(e12.size(), 12U);
  ASSERT_EQ(e24.size(), 24U);
  ASSERT_EQ(e48.size(), 48U);
  ASSERT_EQ(e96.size(), 96U);
  for (std::size_t i = 0; i < 12; ++i) EXPECT_EQ(e12[i], e24[2 * i]) << i;
  for (std::size_t i = 0; i < 48; ++i) EXPECT_EQ(e48[i], e96[2 * i]) << i;
  for (std::size_t i = 0; i < 96; ++i) {
    EXPECT_EQ(e96[i], std::lround(100 * std::pow(10.0, static_cast<double>(i) / 96))) << i;
  }
  const std::set<int> older{27, 30, 33, 36, 39, 43, 47, 82};
  for (std::size_t i = 0; i < 24; ++i) {
    const long rounded = std::lround(10 * std::pow(10.0, static_cast<double>(i) / 24));
    if (older.contains(e24[i])) {
      EXPECT_EQ(std::labs(e24[i] - rounded), 1) << i;
    } else {
      EXPECT_EQ(e24[i], rounded) << i;
    }
  }
}

struct NearestCase {
  Series series;
  const char* value;
  const char* nearest;
};

TEST(ESeries, NearestValue) {
  const NearestCase cases[] = {
      {Series::kE24, "4.711e-9", "4.7e-9"},
      {Series::kE24, "4.89e-9", "4.7e-9"},   // below the midpoint 4.9
      {Series::kE24, "4.91e-9", "5.1e-9"},   // above it
      {Series::kE24, "9.6e-12", "1e-11"},    // up into the next decade
      {Series::kE12, "9.0e-12", "8.2e-12"},  // 8.2 is 0.8 away, 10 is 1.0
      {Series::kE12, "1.04e-9", "1e-9"},
      {Series::kE96, "1.234e-12", "1.24e-12"},
      {Series::kE48, "9.8e-7", "1e-6"},  // 953 is 27 away, 1000 is 20
      {Series::kE24, "10.5", "10"},      // a tie, exact in binary: the smaller
      {Series::kE24, "10.50001", "11"},
      {Series::kE12, "1e-30", "1e-30"},
  };
  for (const NearestCase& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(NearestValue(c.series, R6(c.value)), R6(c.nearest));
  }
}

// Against a search of every candidate m 10^k in long double, for values from 1e-15 to 1e3.
TEST(ESeries, NearestValueAgreesWithAFullSearch) {
  std::mt19937_64 random(60063);
  std::uniform_real_distribution<long double> exponent(-15, 3);
  for (Series series : {Series::kE12, Series::kE24, Series::kE48, Series::kE96}) {
    const int digits = series == Series::kE12 || series == Series::kE24 ? 2 : 3;
    std::vector<long double> candidates;
    for (int k = -18; k <= 5; ++k) {
      for (std::uint16_t m : SeriesValues(series)) {
        candidates.push_back(m * std::pow(10.0L, k - digits + 1));
      }
    }
    for (int i = 0; i < 5000; ++i) {
      const Real6 value = Real6::Store(test::X(std::pow(10.0L, exponent(random))));
      const long double v = test::L(value.Load());
      long double best = 0;
      long double best_distance = INFINITY;
      long double second_distance = INFINITY;
      for (long double candidate : candidates) {
        const long double distance = std::fabs(candidate - v);
        if (distance < best_distance) {
          second_distance = best_distance;
          best_distance = distance;
          best = candidate;
        } else if (distance < second_distance) {
          second_distance = distance;
        }
      }
      if (second_distance - best_distance < 1e-12L * v) continue;  // too near a tie to tell
      const long double got = test::L(NearestValue(series, value).Load());
      EXPECT_LE(std::fabs(got - best), 1e-11L * best) << static_cast<double>(v);
    }
  }
}

std::string PartText(const Element& e) {
  if (e.part == Part::kNone) return "none";
  return FormatEng(e.value, 3, e.part == Part::kInductor ? Unit::kHenries : Unit::kFarads);
}

// 25 ohms against 50 at 1 GHz: the designs 3.979 nH + 3.183 pF and 6.366 pF + 7.958 nH
// take 3.9 nH + 3.3 pF and 6.2 pF + 8.2 nH of E24: 48.955 - j1.772 ohms (33.643 dB) and
// 51.312 - j1.539 ohms (33.998 dB) by a double-precision restatement, so the second
// design ranks first.
TEST(ESeries, StandardPartsRankedByTheirReturnLoss) {
  const TComplex load = C6("25", "0");
  const TComplex z0 = C6("50", "0");
  const std::vector<LNetwork> designs = DesignLNetworks(load, z0, R6("1e9"));
  const std::vector<StandardNetwork> ranked =
      WithStandardParts(designs, Series::kE24, load, z0, R6("1e9"));
  ASSERT_EQ(ranked.size(), 2U);
  std::vector<std::string> got;
  for (const StandardNetwork& s : ranked) {
    got.push_back(PartText(s.series) + " + " + PartText(s.shunt) + ": " +
                  s.result.texts.Read(Slot::kImpedance) + ", " +
                  s.result.texts.Read(Slot::kReturnLoss) + ", " + s.result.texts.Read(Slot::kVswr) +
                  s.result.error);
  }
  EXPECT_EQ(got, (std::vector<std::string>{
                     "6.200 pF + 8.200 nH: 51.312 - j1.539 ohms, 33.998 dB - <48.673 degs, "
                     "1.041 - <48.673 degs",
                     "3.900 nH + 3.300 pF: 48.955 - j1.772 ohms, 33.643 dB - <119.512 degs, "
                     "1.042 - <119.512 degs"}));
}

}  // namespace
}  // namespace koberlin::matching
