#include "run/entry_run.h"

#include <gtest/gtest.h>

#include <string>

namespace koberlin::run {
namespace {

// A run that fails keeps what the flow wrote before the error, as the window's boxes do,
// and the entry stays in its own box; a result reused for the next entry holds nothing of
// the one before.
TEST(EntryRun, ErrorKeepsTheBoxesWrittenBeforeIt) {
  const EntryRun entries(cmReflCoeff, "50", true);
  Result result;
  entries.Run("1.5e38 + j1.5e38", result);
  EXPECT_EQ(result.text(Quantity::kReflCoeff), "1.5e38 + j1.5e38");
  EXPECT_EQ(result.text(Quantity::kImpedance), "-50.000 + j0.000 pohms");
  EXPECT_EQ(result.text(Quantity::kReturnLoss), "");
  EXPECT_EQ(result.text(Quantity::kMismatchLoss), "");
  EXPECT_EQ(result.error, "Floating point overflow.");

  entries.Run("0.2 + j0.3", result);
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(result.text(Quantity::kImpedance), "59.589 + j41.096 ohms");
  EXPECT_EQ(result.text(Quantity::kMismatchLoss), "0.605 dB");
  EXPECT_EQ(result.text(Quantity::kReflectedPower), "13.000 %");
}

// A Z0 that cannot be parsed fails every entry with the window's message, and a refused
// entry shows as typed, with the reason and no other text.
TEST(EntryRun, Z0FailureAndRefusal) {
  const EntryRun entries(cmVSWR, "1e39", false);
  Result result;
  entries.Run("2", result);
  EXPECT_EQ(result.error, "Floating point overflow.");
  EXPECT_EQ(result.text(Quantity::kVswr), "2");
  EXPECT_EQ(result.text(Quantity::kReflCoeff), "");

  entries.Refuse("2x", "no number", result);
  EXPECT_EQ(result.text(Quantity::kVswr), "2x");
  EXPECT_EQ(result.error, "no number");
  for (Quantity q : {Quantity::kReflCoeff, Quantity::kImpedance, Quantity::kReturnLoss}) {
    EXPECT_EQ(result.text(q), "");
  }
}

}  // namespace
}  // namespace koberlin::run
