// The per-column merge, from its blocks' extremes and the samples its columns' ends cut,
// against a plain scan of every sample, on random sweeps with failed samples, ties,
// unbounded values and repeated frequencies; and the nearest-sample search against the
// same scan.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <random>
#include <vector>

#include "sweep/column_merge.h"

namespace koberlin::sweep {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

struct RandomSweep {
  std::vector<double> hz;
  std::vector<double> values;
};

// Ascending frequencies, some repeated; values from a small set (ties, -0 among them) or
// wide, with NaN and infinities among them, and now and then a long run of NaN.
RandomSweep MakeSweep(std::mt19937_64& random, std::size_t count) {
  RandomSweep sweep;
  std::uniform_real_distribution<double> step(0, 2);
  std::uniform_int_distribution<int> kind(0, 19);
  std::uniform_int_distribution<int> small(-3, 3);
  std::normal_distribution<double> wide(0, 50);
  double hz = std::uniform_real_distribution<double>(-10, 10)(random);
  for (std::size_t i = 0; i < count; ++i) {
    if (kind(random) != 0) hz += step(random);
    sweep.hz.push_back(hz);
    const int k = kind(random);
    sweep.values.push_back(k == 0   ? kNaN
                           : k == 1 ? kInfinity
                           : k == 2 ? -kInfinity
                           : k == 3 ? -0.0
                           : k < 10 ? small(random)
                                    : wide(random));
  }
  if (count > 0 && kind(random) < 5) {
    const std::size_t from = std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
    const std::size_t length = std::uniform_int_distribution<std::size_t>(1, 1000)(random);
    std::fill(sweep.values.begin() + static_cast<std::ptrdiff_t>(from),
              sweep.values.begin() + static_cast<std::ptrdiff_t>(std::min(count, from + length)),
              kNaN);
  }
  return sweep;
}

// The extremes of each block of kMergeBlock samples, as the plot's pass keeps them.
std::vector<Extremes> Blocks(std::span<const double> values) {
  std::vector<Extremes> blocks;
  for (std::size_t at = 0; at < values.size(); at += kMergeBlock)
    blocks.push_back(ExtremesOf(at, values.subspan(at, std::min(kMergeBlock, values.size() - at))));
  return blocks;
}

// The columns by looking at every sample: the first least and the first greatest.
std::vector<ColumnSamples> PlainScan(const RandomSweep& sweep, double low, double high,
                                     std::size_t columns) {
  std::vector<ColumnSamples> out;
  std::vector<std::size_t> least(columns, SIZE_MAX);
  std::vector<std::size_t> greatest(columns, SIZE_MAX);
  for (std::size_t i = 0; i < sweep.hz.size(); ++i) {
    const double hz = sweep.hz[i];
    const double value = sweep.values[i];
    if (hz < low || hz > high || std::isnan(value)) continue;
    const double per_hz = high > low ? static_cast<double>(columns) / (high - low) : 0;
    const std::size_t c = std::min(columns - 1, static_cast<std::size_t>((hz - low) * per_hz));
    if (least[c] == SIZE_MAX || value < sweep.values[least[c]]) least[c] = i;
    if (greatest[c] == SIZE_MAX || value > sweep.values[greatest[c]]) greatest[c] = i;
  }
  for (std::size_t c = 0; c < columns; ++c) {
    if (least[c] == SIZE_MAX) continue;
    const std::size_t first = std::min(least[c], greatest[c]);
    const std::size_t second = std::max(least[c], greatest[c]);
    out.push_back({c, first, second, sweep.values[first], sweep.values[second]});
  }
  return out;
}

}  // namespace

TEST(ColumnMerge, KeepsEveryColumnsExtremes) {
  std::mt19937_64 random(18);
  // Sweeps of less than a block, of whole blocks and a sample either side of them.
  for (const std::size_t count : std::initializer_list<std::size_t>{
           0, 1, 2, 3, 17, kMergeBlock - 1, kMergeBlock, 3 * kMergeBlock + 1, 1000, 50000}) {
    for (int round = 0; round < 40; ++round) {
      const RandomSweep sweep = MakeSweep(random, count);
      std::size_t reads = 0;
      const ReadValues read = [&](std::size_t from, std::span<double> out) {
        reads += out.size();
        std::copy_n(sweep.values.begin() + static_cast<std::ptrdiff_t>(from), out.size(),
                    out.begin());
      };
      const std::vector<Extremes> blocks = Blocks(sweep.values);
      const double first = sweep.hz.empty() ? 0 : sweep.hz.front();
      const double last = sweep.hz.empty() ? 1 : sweep.hz.back();
      std::uniform_real_distribution<double> at(first - 1, last + 1);
      // The whole sweep, a random window, a window of one frequency and one past the end.
      double low = at(random);
      double high = at(random);
      if (low > high) std::swap(low, high);
      const double views[][2] = {{first, last}, {low, high}, {first, first}, {last + 1, last + 2}};
      for (const auto& view : views) {
        const std::size_t columns = std::uniform_int_distribution<std::size_t>(1, 3000)(random);
        reads = 0;
        const std::vector<ColumnSamples> got =
            MergeColumns(sweep.hz, blocks, read, view[0], view[1], columns);
        const std::vector<ColumnSamples> expected = PlainScan(sweep, view[0], view[1], columns);
        ASSERT_EQ(got.size(), expected.size());
        for (std::size_t c = 0; c < got.size(); ++c) {
          ASSERT_EQ(got[c].column, expected[c].column);
          ASSERT_EQ(got[c].first, expected[c].first);
          ASSERT_EQ(got[c].second, expected[c].second);
          // The same bits: a NaN is never taken, and -0 is not +0.
          ASSERT_EQ(std::bit_cast<std::uint64_t>(got[c].first_value),
                    std::bit_cast<std::uint64_t>(sweep.values[got[c].first]));
          ASSERT_EQ(std::bit_cast<std::uint64_t>(got[c].second_value),
                    std::bit_cast<std::uint64_t>(sweep.values[got[c].second]));
        }
        ASSERT_TRUE(got.size() <= columns);
        // The blocks read are those that hold the ends of columns with samples in them, a
        // value or not: each read once, whole.
        std::vector<bool> visited(columns);
        for (const double hz : sweep.hz) {
          if (hz < view[0] || hz > view[1]) continue;
          const double per_hz =
              view[1] > view[0] ? static_cast<double>(columns) / (view[1] - view[0]) : 0;
          visited[std::min(columns - 1, static_cast<std::size_t>((hz - view[0]) * per_hz))] = true;
        }
        ASSERT_TRUE(reads <=
                    2 * kMergeBlock * static_cast<std::size_t>(std::ranges::count(visited, true)));
      }
    }
  }
}

// Columns whose ends fall on a block's edge or a sample either side of it, the blocks'
// first and last samples their extremes: a block taken whole that a column only cuts, or
// a sample read twice or not at all, shows.
TEST(ColumnMerge, ColumnEndsAtBlockEdges) {
  constexpr std::size_t kBlocks = 8;
  RandomSweep sweep;
  std::mt19937_64 random(3);
  std::uniform_real_distribution<double> small(-1, 1);
  for (std::size_t i = 0; i < kBlocks * kMergeBlock; ++i) {
    sweep.hz.push_back(static_cast<double>(i));
    const std::size_t in_block = i % kMergeBlock;
    sweep.values.push_back(in_block == 0                 ? 100.0 + static_cast<double>(i)
                           : in_block == kMergeBlock - 1 ? -100.0 - static_cast<double>(i)
                                                         : small(random));
  }
  const ReadValues read = [&](std::size_t from, std::span<double> out) {
    std::copy_n(sweep.values.begin() + static_cast<std::ptrdiff_t>(from), out.size(), out.begin());
  };
  const std::vector<Extremes> blocks = Blocks(sweep.values);
  struct Case {
    double shift;         // of the view's low end, in samples
    std::size_t columns;  // over kBlocks * kMergeBlock samples' width
  } const cases[] = {
      {0, kBlocks},        // a column a block
      {-1, kBlocks},       // each column a sample past a block's edge
      {1, kBlocks},        // and a sample short of it
      {-2, kBlocks / 2},   // two blocks a column, cut near both ends
      {0.5, kBlocks / 2},  // the edge between two samples
      {-1, 2 * kBlocks},   // half a block a column
      {0, kBlocks / 8},    // one column
  };
  for (const Case& c : cases) {
    const double low = c.shift;
    const double high = low + static_cast<double>(kBlocks * kMergeBlock);
    const std::vector<ColumnSamples> got =
        MergeColumns(sweep.hz, blocks, read, low, high, c.columns);
    const std::vector<ColumnSamples> expected = PlainScan(sweep, low, high, c.columns);
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t k = 0; k < got.size(); ++k) {
      ASSERT_EQ(got[k].column, expected[k].column);
      ASSERT_EQ(got[k].first, expected[k].first);
      ASSERT_EQ(got[k].second, expected[k].second);
    }
  }
}

TEST(ColumnMerge, FindsTheNearestFrequency) {
  std::mt19937_64 random(7);
  for (const std::size_t count : std::initializer_list<std::size_t>{1, 2, 5, 300}) {
    for (int round = 0; round < 200; ++round) {
      const RandomSweep sweep = MakeSweep(random, count);
      std::uniform_real_distribution<double> at(sweep.hz.front() - 2, sweep.hz.back() + 2);
      // Random points, every frequency itself, and the midpoints between neighbours.
      std::vector<double> queries{at(random), at(random), at(random)};
      for (std::size_t i = 0; i < count; ++i) {
        queries.push_back(sweep.hz[i]);
        if (i + 1 < count) queries.push_back((sweep.hz[i] + sweep.hz[i + 1]) / 2);
      }
      for (const double query : queries) {
        double best = kInfinity;
        double best_hz = 0;
        for (const double hz : sweep.hz) {
          if (std::fabs(hz - query) < best) {
            best = std::fabs(hz - query);
            best_hz = hz;
          }
        }
        const std::size_t got = NearestSample(sweep.hz, query);
        ASSERT_EQ(std::fabs(sweep.hz[got] - query), best);
        ASSERT_EQ(sweep.hz[got], best_hz);  // the lower frequency of two as near
      }
    }
  }
}

}  // namespace koberlin::sweep
