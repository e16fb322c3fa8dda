#include "plot/ticks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace koberlin::plot {
namespace {

std::string Labels(const std::vector<Tick>& ticks) {
  std::string text;
  for (const Tick& tick : ticks) {
    if (!text.empty()) text += ' ';
    text += tick.labelled ? TickText(tick.value) : "'";
  }
  return text;
}

TEST(Ticks, RoundValuesOnLinearAxes) {
  const struct Case {
    double low, high;
    int pieces;
    const char* labels;
  } kCases[] = {
      {75e9, 110e9, 8, "7.5e+10 8e+10 8.5e+10 9e+10 9.5e+10 1e+11 1.05e+11 1.1e+11"},
      {0, 3e9, 8, "0 5e+08 1e+09 1.5e+09 2e+09 2.5e+09 3e+09"},
      {2.4e9, 2.5e9, 8, "2.4e+09 2.42e+09 2.44e+09 2.46e+09 2.48e+09 2.5e+09"},
      {0, 30, 6, "0 5 10 15 20 25 30"},
      {-3, 3, 6, "-3 -2 -1 0 1 2 3"},  // zero exactly 0
      {0.1, 0.7, 6, "0.1 0.2 0.3 0.4 0.5 0.6 0.7"},
      {1, 1, 6, ""},  // no span, no ticks
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.low) + " to " + std::to_string(c.high));
    EXPECT_EQ(Labels(LinearTicks(c.low, c.high, c.pieces)), c.labels);
  }
}

// A sweep from 5 Hz: its first tick, 0, was -0 and read "-0 Hz".
TEST(Ticks, ZeroTickIsNotNegativeZero) {
  const std::vector<Tick> ticks = LinearTicks(5, 1.1e11, 8);
  ASSERT_FALSE(ticks.empty());
  EXPECT_EQ(ticks[0].value, 0);
  EXPECT_FALSE(std::signbit(ticks[0].value));
}

TEST(Ticks, DecadesAndTheirStepsOnLogAxes) {
  const struct Case {
    double low, high;
    const char* labels;
  } kCases[] = {
      // Up to three decades: 1, 2 and 5 labelled, the other multiples marked.
      {1e6, 1e8, "1e+06 2e+06 ' ' 5e+06 ' ' ' ' 1e+07 2e+07 ' ' 5e+07 ' ' ' ' 1e+08"},
      // Up to six: only the decades labelled.
      {1e3, 1e7,
       "1000 ' ' ' ' ' ' ' ' 10000 ' ' ' ' ' ' ' ' 100000 ' ' ' ' ' ' ' ' 1e+06 ' ' ' ' "
       "' ' ' ' 1e+07"},
      // More: the decades alone.
      {1, 1e8, "1 10 100 1000 10000 100000 1e+06 1e+07 1e+08"},
      // Within a decade: round linear steps.
      {2.4e9, 2.5e9, "2.4e+09 2.42e+09 2.44e+09 2.46e+09 2.48e+09 2.5e+09"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.low) + " to " + std::to_string(c.high));
    EXPECT_EQ(Labels(LogTicks(c.low, c.high)), c.labels);
  }
}

}  // namespace
}  // namespace koberlin::plot
