#include "calc/power_texts.h"

#include <gtest/gtest.h>

#include <string>

#include "calc/calculate.h"
#include "core/float_error.h"

namespace koberlin {
namespace {

struct PowerTexts {
  std::string mismatch_loss, reflected_power, error;
};

// One run of the flow from `entry` in `mode`, then the power texts of its coefficient.
PowerTexts AfterRun(TCalcMode mode, const char* entry, const char* z0 = "50") {
  StringSlots slots;
  slots.Write(Slot::kReference, z0);
  slots.Write(InputSlotOf(mode), entry);
  CalcValues values;
  Calculate(mode, slots, values);
  PowerTexts texts;
  try {
    WritePowerTexts(values.ReflCoeff, texts.mismatch_loss, texts.reflected_power);
  } catch (const FloatingPointError& e) {
    texts.error = e.what();
  }
  return texts;
}

TEST(PowerTexts, EveryModeFromTheRunsCoefficient) {
  struct Case {
    TCalcMode mode;
    const char *entry, *loss, *power;
  } const cases[] = {
      {cmReflCoeff, "0.2 + j0.3", "0.605 dB", "13.000 %"},
      {cmReflCoeff, "", "0 dB", "0 %"},  // a perfect match
      {cmReflCoeff, "0.01", "0.000 dB", "0.010 %"},
      {cmReturnLoss, "30", "0.004 dB", "0.100 %"},
      {cmReturnLoss, "3 < 45", "3.021 dB", "50.119 %"},
      {cmReturnLoss, "800", "0 dB", "0 %"},
      {cmVSWR, "2", "0.512 dB", "11.111 %"},
      {cmVSWR, "1", "0 dB", "0 %"},
      {cmImpedance, "100", "0.512 dB", "11.111 %"},
      {cmImpedance, "50 - j25", "0.263 dB", "5.882 %"},
      // A lossless load reflects everything and an active one more than it receives: the
      // loss has no finite value and reads as the 200 dB stand-in.
      {cmReflCoeff, "1", "200.000 dB", "100.000 %"},
      {cmReflCoeff, "0 - j1", "200.000 dB", "100.000 %"},
      {cmReturnLoss, "0", "200.000 dB", "100.000 %"},
      {cmImpedance, "0 + j30", "200.000 dB", "100.000 %"},
      {cmImpedance, "-25", "200.000 dB", "900.000 %"},
      // From 1e36 on the formatter writes an unscaled value in its scientific form.
      {cmReflCoeff, "1e18", "200.000 dB", " 9.99999999999918186E+0037 %"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    const PowerTexts texts = AfterRun(c.mode, c.entry);
    EXPECT_EQ(texts.mismatch_loss, c.loss);
    EXPECT_EQ(texts.reflected_power, c.power);
    EXPECT_EQ(texts.error, "");
  }
}

TEST(PowerTexts, OverflowKeepsTheLossAlreadyWritten) {
  const PowerTexts texts = AfterRun(cmReflCoeff, "1e19");
  EXPECT_EQ(texts.mismatch_loss, "200.000 dB");
  EXPECT_EQ(texts.reflected_power, "");
  EXPECT_EQ(texts.error, "Floating point overflow");
  EXPECT_EQ(AfterRun(cmReflCoeff, "2e19").mismatch_loss, "");  // |g|^2 itself overflows
}

}  // namespace
}  // namespace koberlin
