// The columns a plot merges its samples in: each keeps the extremes of exactly the samples
// that fell in it, however the grid grew, checked against a plain model of the final grid.
#include "plot/column_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <vector>

#include "plot/display_columns.h"

namespace koberlin::plot {
namespace {

constexpr std::size_t kColumns = ColumnGrid::kColumns;

struct Sample {
  std::size_t trace;
  double position;  // also the frequency: a linear axis
  double value;
};

// What a column must hold: the extremes of the samples whose position falls in it.
struct Expected {
  std::size_t samples = 0;
  double low_hz = 0;
  double high_hz = 0;
  double least = 0;
  double least_hz = 0;
  double greatest = 0;
  double greatest_hz = 0;
};

void ExpectColumnsHold(const ColumnGrid& grid, const std::vector<Sample>& samples) {
  std::vector<std::map<std::size_t, Expected>> model(grid.trace_count());
  for (const Sample& s : samples) {
    const auto index = static_cast<std::size_t>((s.position - grid.ColumnStart(0)) / grid.width());
    ASSERT_LT(index, kColumns);
    Expected& e = model[s.trace][index];
    if (e.samples++ == 0) {
      e = {1, s.position, s.position, s.value, s.position, s.value, s.position};
      continue;
    }
    e.low_hz = std::min(e.low_hz, s.position);
    e.high_hz = std::max(e.high_hz, s.position);
    if (s.value < e.least) e.least = s.value, e.least_hz = s.position;
    if (s.value > e.greatest) e.greatest = s.value, e.greatest_hz = s.position;
  }
  for (std::size_t t = 0; t < grid.trace_count(); ++t) {
    const std::vector<Column>& columns = grid.columns(t);
    for (std::size_t i = 0; i < kColumns; ++i) {
      SCOPED_TRACE("trace " + std::to_string(t) + " column " + std::to_string(i));
      const auto found = model[t].find(i);
      if (found == model[t].end()) {
        EXPECT_EQ(columns[i].samples, 0U);
        continue;
      }
      const Expected& e = found->second;
      EXPECT_EQ(columns[i].samples, e.samples);
      EXPECT_EQ(columns[i].low_hz, e.low_hz);
      EXPECT_EQ(columns[i].high_hz, e.high_hz);
      EXPECT_EQ(columns[i].least.value, e.least);
      EXPECT_EQ(columns[i].least.hz, e.least_hz);
      EXPECT_EQ(columns[i].greatest.value, e.greatest);
      EXPECT_EQ(columns[i].greatest.hz, e.greatest_hz);
    }
  }
}

TEST(ColumnGrid, TheFirstTwoPositionsAreHalfTheGridApart) {
  ColumnGrid grid;
  grid.AddTrace();
  EXPECT_TRUE(grid.Add(0, 0, 0, 5.0).least);
  EXPECT_EQ(grid.width(), 0);  // one position so far
  grid.Add(0, 2048, 2048, 7.0);
  EXPECT_EQ(grid.ColumnStart(0), 0);
  EXPECT_EQ(grid.width(), 1);
  const ColumnGrid::Landing landing = grid.Add(0, 1000.5, 1000.5, 3.0);
  EXPECT_TRUE(landing.least && landing.greatest);  // the first in its column
  EXPECT_EQ(&landing.column, &grid.columns(0)[1000]);
  // Below the grid: twice as wide, its old range the upper half.
  grid.Add(0, -1, -1, 9.0);
  EXPECT_EQ(grid.ColumnStart(0), -4096);
  EXPECT_EQ(grid.width(), 2);
  const std::vector<Column>& columns = grid.columns(0);
  EXPECT_EQ(columns[2047].greatest.value, 9.0);
  EXPECT_EQ(columns[2048].samples, 1U);
  EXPECT_EQ(columns[2048].least.hz, 0);
  EXPECT_EQ(columns[2048 + 500].least.hz, 1000.5);
  EXPECT_EQ(columns[3072].greatest.value, 7.0);
}

TEST(ColumnGrid, ADescendingStartMovesTheFirstColumnUp) {
  ColumnGrid grid;
  grid.AddTrace();
  grid.Add(0, 100, 100, 1.0);
  grid.Add(0, 100, 100, 2.0);
  grid.Add(0, 90, 90, 0.5);
  EXPECT_EQ(grid.ColumnStart(0), 90);
  EXPECT_EQ(grid.width(), 10.0 / 2048);
  EXPECT_EQ(grid.columns(0)[0].samples, 1U);
  EXPECT_EQ(grid.columns(0)[2048].samples, 2U);
  EXPECT_EQ(grid.columns(0)[2048].greatest.value, 2.0);
  EXPECT_EQ(grid.columns(0)[2048].least.value, 1.0);
}

// Whole-number positions keep the grid's arithmetic exact, so that the model can place
// every sample in the final grid by itself and expect the very same columns.
TEST(ColumnGrid, GrowingKeepsEveryColumnsExtremes) {
  const struct Case {
    const char* name;
    std::int64_t low;
    std::int64_t high;
    bool ascending;
  } kCases[] = {
      {"an ascending sweep, growing upwards", 1000, 1000 + 3 * kColumns * 7, true},
      {"random order, growing both ways", -5000000, 5000000, false},
      {"few positions", 0, 5, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    std::mt19937_64 random(42);
    std::uniform_int_distribution<std::int64_t> position(c.low, c.high);
    std::uniform_real_distribution<double> value(-50, 50);
    ColumnGrid grid;
    for (int t = 0; t < 3; ++t) grid.AddTrace();
    std::vector<Sample> samples;
    for (std::int64_t i = 0; i < 60000; ++i) {
      const double at = static_cast<double>(c.ascending ? c.low + i : position(random));
      samples.push_back({static_cast<std::size_t>(i % 3), at, value(random)});
      grid.Add(samples.back().trace, at, at, samples.back().value);
    }
    ExpectColumnsHold(grid, samples);
    // The data spans more than a quarter of the grid, whichever way it grew.
    const auto [low, high] = std::minmax_element(
        samples.begin(), samples.end(),
        [](const Sample& a, const Sample& b) { return a.position < b.position; });
    EXPECT_GT((high->position - low->position) / grid.width(), kColumns / 4.0);
  }
}

TEST(DisplayColumns, GroupsOfNeighboursKeepTheirExtremes) {
  const auto column = [](double hz, double least, double greatest, std::size_t samples) {
    return Column{samples, hz, hz + 0.5, {hz, least, ""}, {hz + 0.5, greatest, ""}};
  };
  std::vector<Column> columns(8);
  columns[1] = column(101, 4, 9, 2);
  columns[2] = column(102, -2, 5, 3);
  columns[4] = column(104, 1, 1, 1);  // 3 is empty
  columns[5] = column(105, 0, 7, 2);
  columns[6] = column(106, 0, 3, 4);  // ties keep the lower frequency
  const std::vector<DisplayColumn> shown = GroupColumns(columns, 1, 2);
  ASSERT_EQ(shown.size(), 3U);
  EXPECT_EQ(shown[0].samples, 5U);  // columns 1 and 2
  EXPECT_EQ(shown[0].least, &columns[2].least);
  EXPECT_EQ(shown[0].greatest, &columns[1].greatest);
  EXPECT_EQ(shown[0].low_hz, 101);
  EXPECT_EQ(shown[0].high_hz, 102.5);
  EXPECT_EQ(shown[1].samples, 1U);  // column 4 alone: 3 is empty
  EXPECT_EQ(shown[1].least, &columns[4].least);
  EXPECT_EQ(shown[2].samples, 6U);  // columns 5 and 6
  EXPECT_EQ(shown[2].least, &columns[5].least);
  EXPECT_EQ(shown[2].greatest, &columns[5].greatest);
}

TEST(DisplayColumns, GroupsKeepDrawnColumnsHalfAPixelWideOrMore) {
  const struct Case {
    std::size_t first, last;
    std::size_t group;
  } kCases[] = {
      {0, 0, 1},       // one column
      {10, 1009, 1},   // 1000 columns on 1000 pixels
      {0, 1998, 1},    // 1999: half a pixel each
      {0, 1999, 2},    // 2000 in pairs: a pixel each
      {0, 4095, 4},    // the whole grid
      {100, 1123, 1},  // a quarter of it
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.first) + " to " + std::to_string(c.last));
    EXPECT_EQ(GroupSize(c.first, c.last, 1000), c.group);
  }
}

}  // namespace
}  // namespace koberlin::plot
