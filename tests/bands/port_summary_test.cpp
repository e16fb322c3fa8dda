#include "bands/port_summary.h"

#include <gtest/gtest.h>

namespace koberlin::bands {
namespace {

TEST(PortSummary, RangeCountExtremesAndBands) {
  PortSummary summary({Limit::Kind::kReturnLoss, 10});
  summary.AddFailed(1e9);
  summary.Add(2e9, 5, 3.57);
  summary.Add(3e9, 20, 1.22);
  summary.Add(4e9, 20, 1.22);  // a tie: the first stays the best
  summary.AddFailed(5e9);      // bridged: its neighbours are neighbours
  summary.Add(6e9, 5, 3.57);   // a tie: the first stays the worst
  summary.Finish();
  EXPECT_EQ(summary.samples(), 6u);
  EXPECT_EQ(summary.failed(), 2u);
  EXPECT_EQ(summary.low_hz(), 1e9);
  EXPECT_EQ(summary.high_hz(), 6e9);
  ASSERT_TRUE(summary.has_figures());
  EXPECT_EQ(summary.worst().hertz, 2e9);
  EXPECT_EQ(summary.worst().return_loss_db, 5);
  EXPECT_EQ(summary.best().hertz, 3e9);
  EXPECT_EQ(summary.best().vswr, 1.22);
  ASSERT_EQ(summary.bands().size(), 1u);
  EXPECT_EQ(summary.bands()[0].low_hz, 2e9 + 1e9 / 3);
  EXPECT_EQ(summary.bands()[0].high_hz, 4e9 + 2e9 * 2 / 3);
}

TEST(PortSummary, OnlyFailedSamplesHaveNoFigures) {
  PortSummary summary({Limit::Kind::kVswr, 2});
  summary.AddFailed(7);
  summary.Finish();
  EXPECT_EQ(summary.samples(), 1u);
  EXPECT_FALSE(summary.has_figures());
  EXPECT_TRUE(summary.bands().empty());
}

TEST(PortSummary, RelativeWidthIsOverTheCentre) {
  EXPECT_EQ(Width({2.4e9, 2.5e9}), 0.1e9);
  EXPECT_DOUBLE_EQ(RelativeWidth({2.4e9, 2.5e9}), 0.1 / 2.45);
  EXPECT_EQ(RelativeWidth({0, 1}), 2);
  EXPECT_EQ(RelativeWidth({0, 0}), 0);
}

}  // namespace
}  // namespace koberlin::bands
