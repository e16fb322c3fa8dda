#include "bands/band_finder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace koberlin::bands {
namespace {

struct Sample {
  double hertz;
  double return_loss_db;
};

// The VSWR that goes with a return loss, so that either limit can judge a sample.
double VswrOf(double return_loss_db) {
  const double gamma = std::pow(10.0, -return_loss_db / 20);
  return (1 + gamma) / (1 - gamma);
}

std::vector<Band> Find(Limit limit, const std::vector<Sample>& samples) {
  BandFinder finder(limit);
  for (const Sample& s : samples) finder.Add(s.hertz, s.return_loss_db, VswrOf(s.return_loss_db));
  finder.Finish();
  return finder.bands();
}

std::string Text(const std::vector<Band>& bands) {
  std::string text;
  for (const Band& b : bands)
    text += "[" + std::to_string(b.low_hz) + ", " + std::to_string(b.high_hz) + "]";
  return text;
}

constexpr Limit kRl10{Limit::Kind::kReturnLoss, 10};

TEST(BandFinder, FindsBandsWithEdgesLinearInReturnLoss) {
  struct Case {
    const char* name;
    std::vector<Sample> samples;
    std::vector<Band> bands;
  };
  const Case cases[] = {
      {"none", {}, {}},
      {"never meets", {{1, 5}, {2, 9.5}, {3, 0}}, {}},
      // 8 -> 16 dB crosses 10 dB a quarter of the way; 16 -> 4 dB two thirds of the way.
      {"one inside", {{100, 8}, {200, 16}, {300, 4}}, {{125, 200 + 100 * 6.0 / 12}}},
      // No extrapolation beyond the data: the first and the last sample are the edges.
      {"meets throughout", {{1, 12}, {2, 20}, {3, 11}}, {{1, 3}}},
      {"from the first", {{1, 12}, {2, 8}}, {{1, 1.5}}},
      {"to the last", {{1, 8}, {2, 12}}, {{1.5, 2}}},
      {"one sample", {{7, 30}}, {{7, 7}}},
      // A sample exactly at the limit meets it, and is the band's edge.
      {"at the limit", {{1, 0}, {2, 10}, {3, 0}}, {{2, 2}}},
      {"two bands",
       {{0, 0}, {1, 20}, {2, 0}, {3, 0}, {4, 30}, {5, 10}},
       {{0.5, 1.5}, {3 + 1.0 / 3, 5}}},
      // The guard value of a perfect match is a number like any other.
      {"guard", {{1, 0}, {2, 400}, {3, 0}}, {{1.025, 2.975}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Text(Find(kRl10, c.samples)), Text(c.bands));
  }
}

// A VSWR limit is judged by the VSWR, and its edges lie where the return loss crosses
// the limit's own return loss, 20 log10(3) dB for VSWR 2.
TEST(BandFinder, VswrLimitCrossesItsReturnLoss) {
  const double at_limit = 20 * std::log10(3.0);
  EXPECT_DOUBLE_EQ(ReturnLossOfVswr(2), at_limit);
  const std::vector<Band> bands =
      Find({Limit::Kind::kVswr, 2}, {{0, at_limit - 2}, {1, at_limit + 6}, {2, at_limit - 6}});
  ASSERT_EQ(bands.size(), 1u);
  EXPECT_DOUBLE_EQ(bands[0].low_hz, 0.25);
  EXPECT_DOUBLE_EQ(bands[0].high_hz, 1.5);
}

// Rounding of the stored values can make the VSWR meet the limit while the return loss
// is a hair below the limit's: the edge stays on the sample that meets it.
TEST(BandFinder, EdgeStaysBetweenItsSamples) {
  BandFinder finder({Limit::Kind::kVswr, 2});
  const double below = ReturnLossOfVswr(2) - 1e-9;
  finder.Add(1, 3, 5.85);
  finder.Add(2, below, 2);  // meets by its VSWR
  finder.Add(3, below, 2);
  finder.Add(4, below, 2.5);  // the same return loss, yet fails
  finder.Finish();
  EXPECT_EQ(Text(finder.bands()), Text({{2, 3}}));
}

}  // namespace
}  // namespace koberlin::bands
