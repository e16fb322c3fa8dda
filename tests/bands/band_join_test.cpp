// Bands under a minimum width: the join-then-drop rule on hand-made band lists, and the
// streaming finder against a restatement that sees the whole sweep at once.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "bands/band_finder.h"

namespace koberlin::bands {
namespace {

constexpr double kLimitDb = 10;

double VswrOf(double return_loss_db) {
  const double gamma = std::pow(10.0, -return_loss_db / 20);
  return (1 + gamma) / (1 - gamma);
}

struct Sample {
  double hertz;
  double return_loss_db;
};

BandFinder FindUnder(double min_width_hz, const std::vector<Sample>& samples) {
  BandFinder finder({Limit::Kind::kReturnLoss, kLimitDb, min_width_hz});
  for (const Sample& s : samples) finder.Add(s.hertz, s.return_loss_db, VswrOf(s.return_loss_db));
  finder.Finish();
  return finder;
}

std::string Text(const std::vector<Band>& bands) {
  std::string text;
  for (const Band& b : bands)
    text += "[" + std::to_string(b.low_hz) + ", " + std::to_string(b.high_hz) + "]";
  return text;
}

// A sweep whose bands as found are exactly `bands`: samples at the limit on each edge
// (a sample at the limit meets it and is the edge) and one far below it midway between
// two bands, in the gap; its return loss 5 dB less for each band before it, so that the
// worst of a joined band tells which gap it lies in.
std::vector<Sample> SweepOf(const std::vector<Band>& bands) {
  std::vector<Sample> samples;
  for (std::size_t b = 0; b < bands.size(); ++b) {
    if (b != 0) {
      samples.push_back(
          {(bands[b - 1].high_hz + bands[b].low_hz) / 2, -5.0 * static_cast<double>(b)});
    }
    samples.push_back({bands[b].low_hz, kLimitDb});
    if (bands[b].high_hz != bands[b].low_hz) samples.push_back({bands[b].high_hz, kLimitDb});
  }
  return samples;
}

TEST(BandJoin, JoinsCloserBandsThenDropsNarrowerOnes) {
  struct Case {
    const char* name;
    std::vector<Band> found;
    std::vector<Band> kept;
    std::size_t dropped;
    std::vector<std::size_t> joined;  // per band kept
  };
  // Minimum width 100 Hz throughout.
  const Case cases[] = {
      {"none", {}, {}, 0, {}},
      {"one wide band alone", {{1000, 1200}}, {{1000, 1200}}, 0, {1}},
      // A gap of exactly the minimum is not narrower than it.
      {"gap just under", {{1000, 1200}, {1299, 1400}}, {{1000, 1400}}, 0, {2}},
      {"gap at the minimum", {{1000, 1200}, {1300, 1400}}, {{1000, 1200}, {1300, 1400}}, 0, {1, 1}},
      {"gap just over", {{1000, 1200}, {1301, 1500}}, {{1000, 1200}, {1301, 1500}}, 0, {1, 1}},
      {"band just under", {{1000, 1099}}, {}, 1, {}},
      {"band at the minimum", {{1000, 1100}}, {{1000, 1100}}, 0, {1}},
      {"band just over", {{1000, 1101}}, {{1000, 1101}}, 0, {1}},
      // Joined first, then judged: three slivers joined make one band wide enough.
      {"slivers joined", {{1000, 1040}, {1050, 1090}, {1100, 1140}}, {{1000, 1140}}, 0, {3}},
      {"all dropped", {{1000, 1010}, {2000, 2050}, {3000, 3000}}, {}, 3, {}},
      {"a joined pair still narrow",
       {{1000, 1020}, {1030, 1050}, {2000, 2200}},
       {{2000, 2200}},
       1,
       {1}},
      // A chain joins as long as each gap is narrow, however long it grows.
      {"chain", {{0, 50}, {120, 170}, {240, 290}, {500, 700}}, {{0, 290}, {500, 700}}, 0, {3, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const BandFinder finder = FindUnder(100, SweepOf(c.found));
    EXPECT_EQ(Text(finder.bands()), Text(c.kept));
    EXPECT_EQ(finder.dropped(), c.dropped);
    ASSERT_EQ(finder.joins().size(), c.kept.size());
    for (std::size_t b = 0; b < c.kept.size(); ++b) EXPECT_EQ(finder.joins()[b].bands, c.joined[b]);
    // Without a minimum the sweep gives its bands as they are, and no joins.
    const BandFinder plain = FindUnder(0, SweepOf(c.found));
    EXPECT_EQ(Text(plain.bands()), Text(c.found));
    EXPECT_TRUE(plain.joins().empty());
    EXPECT_EQ(plain.dropped(), 0u);
  }
}

// A joined band's worst sample is the worst of its gaps, not one of the bands' own.
TEST(BandJoin, JoinedBandKeepsItsWorstSample) {
  const BandFinder finder = FindUnder(100, SweepOf({{1000, 1200}, {1250, 1300}, {1350, 1500}}));
  ASSERT_EQ(finder.joins().size(), 1u);
  const Extreme& worst = finder.joins()[0].worst;
  EXPECT_EQ(worst.hertz, 1325);  // the second gap's sample, 10 dB
  EXPECT_EQ(worst.return_loss_db, -10);
  EXPECT_EQ(worst.vswr, VswrOf(-10));
  // A band alone has its own worst, which meets the limit: the first of the tie.
  const BandFinder alone = FindUnder(100, SweepOf({{1000, 1200}}));
  EXPECT_EQ(alone.joins()[0].worst.hertz, 1000);
  EXPECT_EQ(alone.joins()[0].worst.return_loss_db, kLimitDb);
}

// The restatement: all the bands as found first, then joined in one pass and dropped
// in another; the worst of each band kept taken over every sample inside its edges.
struct Reference {
  std::vector<Band> bands;
  std::vector<Join> joins;
  std::size_t dropped = 0;
};

Reference Restate(double min_width_hz, const std::vector<Sample>& samples) {
  std::vector<Band> found = FindUnder(0, samples).bands();
  std::vector<Band> joined;
  std::vector<std::size_t> parts;
  for (const Band& band : found) {
    if (!joined.empty() && band.low_hz - joined.back().high_hz < min_width_hz) {
      joined.back().high_hz = band.high_hz;
      ++parts.back();
    } else {
      joined.push_back(band);
      parts.push_back(1);
    }
  }
  Reference reference;
  for (std::size_t b = 0; b < joined.size(); ++b) {
    if (joined[b].high_hz - joined[b].low_hz < min_width_hz) {
      ++reference.dropped;
      continue;
    }
    Join join{parts[b], {}};
    bool first = true;
    for (const Sample& s : samples) {
      if (s.hertz < joined[b].low_hz || s.hertz > joined[b].high_hz) continue;
      if (first || s.return_loss_db < join.worst.return_loss_db) {
        join.worst = {s.hertz, s.return_loss_db, VswrOf(s.return_loss_db)};
      }
      first = false;
    }
    reference.bands.push_back(joined[b]);
    reference.joins.push_back(join);
  }
  return reference;
}

// A resonance with noise on many seeds and widths: the streaming finder, which holds one
// band at a time, agrees with the restatement band for band and bit for bit.
TEST(BandJoin, StreamingAgreesWithTheWholeSweepRestated) {
  std::mt19937 rng(20261214);
  std::normal_distribution<double> noise(0, 1.5);
  for (int sweep = 0; sweep < 200; ++sweep) {
    std::vector<Sample> samples;
    const double centre = 500 + 10.0 * (sweep % 17);
    for (int i = 0; i <= 1000; ++i) {
      const double hz = i;
      const double dip = 18 - std::fabs(hz - centre) / 20;
      samples.push_back({hz, std::max(dip, 2.0) + noise(rng)});
    }
    for (const double min_width : {0.5, 3.0, 10.0, 40.0, 400.0}) {
      SCOPED_TRACE("sweep " + std::to_string(sweep) + ", minimum " + std::to_string(min_width));
      const BandFinder finder = FindUnder(min_width, samples);
      const Reference reference = Restate(min_width, samples);
      ASSERT_EQ(Text(finder.bands()), Text(reference.bands));
      ASSERT_EQ(finder.dropped(), reference.dropped);
      ASSERT_EQ(finder.joins().size(), reference.joins.size());
      for (std::size_t b = 0; b < reference.joins.size(); ++b) {
        ASSERT_EQ(finder.joins()[b].bands, reference.joins[b].bands);
        ASSERT_EQ(finder.joins()[b].worst.hertz, reference.joins[b].worst.hertz);
        ASSERT_EQ(finder.joins()[b].worst.return_loss_db, reference.joins[b].worst.return_loss_db);
      }
    }
  }
}

// The plot takes bands as they settle: what it takes along the way, and at the end, is
// the list a finder that keeps them all holds.
TEST(BandJoin, TakenAlongTheWayIsTheWholeList) {
  // Bands about 22 samples wide and apart, with slivers where the wiggle crosses the limit.
  std::vector<Sample> samples;
  for (int i = 0; i < 400; ++i) {
    const double wiggle = 3 * ((i * 37 % 23) / 23.0 - 0.5);
    samples.push_back({static_cast<double>(i), kLimitDb + 8 * std::sin(i / 7.0) + wiggle});
  }
  for (const double min_width : {0.0, 3.0, 12.0}) {
    SCOPED_TRACE(min_width);
    BandFinder finder({Limit::Kind::kReturnLoss, kLimitDb, min_width});
    std::vector<Band> taken;
    std::size_t most_held = 0;
    for (const Sample& s : samples) {
      finder.Add(s.hertz, s.return_loss_db, VswrOf(s.return_loss_db));
      most_held = std::max(most_held, finder.bands().size());
      for (const Band& band : finder.TakeBands()) taken.push_back(band);
    }
    finder.Finish();
    for (const Band& band : finder.TakeBands()) taken.push_back(band);
    EXPECT_EQ(Text(taken), Text(FindUnder(min_width, samples).bands()));
    EXPECT_LE(most_held, 1u);
    EXPECT_GT(taken.size(), 3u);
  }
}

}  // namespace
}  // namespace koberlin::bands
