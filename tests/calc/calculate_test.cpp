#include "calc/calculate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/float_error.h"
#include "tests/support/digits.h"
#include "tests/support/errors.h"
#include "tests/support/logging_slots.h"

namespace koberlin {
namespace {

constexpr const char* kUntouched = "(old)";

using test::LoggingSlots;

// The reference slot holds "50" and every other box kUntouched, as a fresh window after a run would.
LoggingSlots Slots() {
  LoggingSlots slots;
  for (Slot s : {Slot::kReflection, Slot::kReturnLoss, Slot::kVswr, Slot::kImpedance})
    slots.Set(s, kUntouched);
  slots.Set(Slot::kReference, "50");
  return slots;
}

TEST(Calculate, WorkedRuns) {
  struct Case {
    TCalcMode mode;
    const char* z0;
    const char* input;
    const char *refl, *impedance, *rl, *vswr;  // nullptr for the input box
  } const cases[] = {
      {cmReflCoeff, "50", "", nullptr, "50.000 + j0 ohms", "400.000 dB + <0 degs",
       "1.000 + <0 degs"},
      {cmReflCoeff, "50", "1", nullptr, "1000000000000.000 + j0 ohms", "0 dB + <0 degs",
       "1000000000000.000 + <0 degs"},
      {cmReflCoeff, "50", "0.2 + j0.3", nullptr, "59.589 + j41.096 ohms", "8.861 dB + <56.310 degs",
       "2.128 + <56.310 degs"},
      {cmImpedance, "50", "100", "0.333 + j0", nullptr, "9.542 dB + <0 degs", "2.000 + <0 degs"},
      {cmImpedance, "50", "25", "-0.333 + j0", nullptr, "9.542 dB + <180.000 degs",
       "2.000 + <180.000 degs"},
      {cmImpedance, "50", "50 - j25", "0.059 - j0.235", nullptr, "12.304 dB - <75.964 degs",
       "1.640 - <75.964 degs"},
      {cmReturnLoss, "50", "30", "0.032 + j0", "53.266 + j0 ohms", nullptr, "1.065 + <0 degs"},
      {cmReturnLoss, "50", "30 < 45", "0.022 + j0.022", "52.234 + j2.338 ohms", nullptr,
       "1.065 + <45.000 degs"},
      {cmReturnLoss, "50", "-30 < -124", "0.018 + j0.026", "51.728 + j2.715 ohms", nullptr,
       "1.065 + <56.000 degs"},
      {cmReturnLoss, "50", "-30", "-0.032 - j0.000", "46.935 - j30.328 pohms", nullptr,
       "1.065 + <180.000 degs"},
      {cmReturnLoss, "50", "0", "1.000 + j0", "1000000000000.000 + j0 ohms", nullptr,
       "1000000000000.000 + <0 degs"},
      {cmReturnLoss, "50", "", "1.000 + j0", "1000000000000.000 + j0 ohms", nullptr,
       "1000000000000.000 + <0 degs"},
      {cmReturnLoss, "50", "800", "0 + j0", "50.000 + j0 ohms", nullptr, "1.000 + <0 degs"},
      // beyond the reach of the extended exponential the answer is still the exact 0
      {cmReturnLoss, "50", "1e6", "0 + j0", "50.000 + j0 ohms", nullptr, "1.000 + <0 degs"},
      {cmVSWR, "50", "2", "0.333 + j0", "100.000 + j0 ohms", "9.542 dB + <0 degs", nullptr},
      {cmVSWR, "50", "1", "0 + j0", "50.000 + j0 ohms", "400.000 dB + <0 degs", nullptr},
      {cmVSWR, "50", "0.5", "0 + j0", "50.000 + j0 ohms", "400.000 dB + <0 degs", nullptr},
      {cmImpedance, "", "100", "1.000 + j0", nullptr, "0.000 dB + <0 degs",
       "1000000000000.000 + <0 degs"},
      {cmReflCoeff, "", "0.5", nullptr, "0 + j0 ohms", "6.021 dB + <0 degs", "3.000 + <0 degs"},
      // The imaginary part ÷ 1e9 is exactly 9999999999986124045312: its eighteenth digit
      // rounds up, where a scaled extended quotient would round it down.
      {cmReflCoeff, "1e37", "0 + j5e-7", nullptr,
       " 9.99999999998757617E+0036 + j9999999999986124050000.000 Gohms", "126.021 dB + <0 degs",
       "1.000 + <0 degs"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("mode ") + std::to_string(c.mode) + ", Z0 \"" + c.z0 + "\", input \"" +
                 c.input + "\"");
    LoggingSlots slots = Slots();
    slots.Set(Slot::kReference, c.z0);
    slots.Set(InputSlotOf(c.mode), c.input);
    CalcValues values;
    Calculate(c.mode, slots, values);
    const std::pair<Slot, const char*> outputs[] = {{Slot::kReflection, c.refl},
                                                    {Slot::kImpedance, c.impedance},
                                                    {Slot::kReturnLoss, c.rl},
                                                    {Slot::kVswr, c.vswr}};
    for (const auto& [slot, expected] : outputs)
      EXPECT_EQ(slots.Text(slot), expected ? expected : c.input);
    EXPECT_EQ(slots.Text(Slot::kReference), c.z0);
  }
}

TEST(Calculate, ReadsZ0FirstAndWritesInTheFixedOrder) {
  struct Case {
    TCalcMode mode;
    std::vector<std::string> log;
  } const cases[] = {
      {cmReflCoeff,
       {"read reference", "read reflection", "write impedance", "write return loss",
        "write VSWR"}},
      {cmReturnLoss,
       {"read reference", "read return loss", "write reflection", "write impedance",
        "write VSWR"}},
      {cmVSWR,
       {"read reference", "read VSWR", "write reflection", "write impedance",
        "write return loss"}},
      {cmImpedance,
       {"read reference", "read impedance", "write reflection", "write return loss",
        "write VSWR"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    LoggingSlots slots = Slots();
    slots.Set(InputSlotOf(c.mode), "0.2 + j0.3");
    CalcValues values;
    Calculate(c.mode, slots, values);
    EXPECT_EQ(slots.LogLines(), c.log);
    EXPECT_EQ(slots.Text(InputSlotOf(c.mode)), "0.2 + j0.3");
  }
}

TEST(Calculate, NoModeOnlyStoresZ0) {
  LoggingSlots slots = Slots();
  slots.Set(Slot::kReference, "75 - j5");
  CalcValues values;
  Calculate(std::nullopt, slots, values);
  EXPECT_EQ(slots.LogLines(), std::vector<std::string>{"read reference"});
  EXPECT_EQ(values.Z0, test::C6("75", "-5"));
}

// Every value a run stores, exactly: "=" and a decimal that stores as exactly the Real6
// expected, so that any stored intermediate one bit off fails. The return loss mode
// leaves RL alone (nullptr).
TEST(Calculate, StoresEveryValueItShows) {
  struct Case {
    TCalcMode mode;
    const char *z0, *input;
    const char *gamma_re, *gamma_im, *z_re, *z_im, *rl, *rl_angle, *vswr, *vswr_angle;
  } const cases[] = {
      {cmReflCoeff, "50", "0.2 + j0.3", "=0.2", "=0.3", "=59.58904109587", "=41.095890411",
       "=8.86056647693", "=56.3099324739", "=2.127712936886", "=56.3099324739"},
      {cmImpedance, "50", "50 - j25", "=0.05882352941177", "=-0.235294117647", "=50", "=-25",
       "=12.30448921378", "=-75.9637565318", "=1.640388203201", "=-75.9637565318"},
      {cmReturnLoss, "50", "30 < 45", "=0.02236067977495", "=0.02236067977506", "=52.23372967576",
       "=2.33830170718", nullptr, nullptr, "=1.065310864067", "=45"},
      {cmReturnLoss, "50", "-30 < -124", "=0.0176832322639", "=0.0262164699512", "=51.72769810195",
       "=2.714950236106", nullptr, nullptr, "=1.065310864067", "=55.9999999994"},
      {cmVSWR, "75 - j5", "2 < 30", "=0.2886751345945", "=0.1666666666674", "=128.0223799993",
       "=38.51079723577", "=9.54242509439", "=30.00000000003", "=2", "=30.00000000003"},
      {cmImpedance, "60 + j10", "75 + j120", "=0.464768683274", "=0.367259786477", "=75", "=120",
       "=4.54829404964", "=38.3157581681", "=3.906282854918", "=38.3157581681"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("Z0 \"") + c.z0 + "\", input \"" + c.input + "\"");
    LoggingSlots slots = Slots();
    slots.Set(Slot::kReference, c.z0);
    slots.Set(InputSlotOf(c.mode), c.input);
    CalcValues values;
    Calculate(c.mode, slots, values);
    EXPECT_DIGITS2(values.ReflCoeff, c.gamma_re, c.gamma_im);
    EXPECT_DIGITS2(values.Impedance, c.z_re, c.z_im);
    if (c.rl != nullptr) {
      EXPECT_DIGITS2(values.RL, c.rl, c.rl_angle);
    }
    EXPECT_DIGITS2(values.VSWR, c.vswr, c.vswr_angle);
  }
}

TEST(Calculate, OverflowInZ0LeavesEveryBoxAlone) {
  for (TCalcMode mode : {cmReflCoeff, cmReturnLoss, cmVSWR, cmImpedance}) {
    LoggingSlots slots = Slots();
    slots.Set(Slot::kReference, "1e39");
    CalcValues values;
    EXPECT_TRUE(
        test::RaisesError([&] { Calculate(mode, slots, values); }, "Floating point overflow"));
    EXPECT_EQ(slots.LogLines(), std::vector<std::string>{"read reference"});
  }
}

TEST(Calculate, FailureKeepsWhatWasAlreadyWritten) {
  LoggingSlots slots = Slots();
  slots.Set(Slot::kReflection, "1.5e38 + j1.5e38");
  CalcValues values;
  EXPECT_THROW(Calculate(cmReflCoeff, slots, values), FloatingPointError);
  EXPECT_EQ(slots.Text(Slot::kImpedance), "-50.000 + j0.000 pohms");
  EXPECT_EQ(slots.Text(Slot::kReturnLoss), kUntouched);
  EXPECT_EQ(slots.Text(Slot::kVswr), kUntouched);
}

TEST(Calculate, HugePolarAngleIsAnInvalidOperation) {
  LoggingSlots slots = Slots();
  slots.Set(Slot::kImpedance, "50 < 6e20");
  CalcValues values;
  EXPECT_TRUE(test::RaisesError([&] { Calculate(cmImpedance, slots, values); },
                                "Invalid floating point operation"));
  EXPECT_EQ(slots.Text(Slot::kReflection), kUntouched);
}

TEST(Calculate, ReadsOnlyTheFirst100Characters) {
  // The parser would find the "j7" that starts at character 100 if it were handed more.
  LoggingSlots slots = Slots();
  slots.Set(Slot::kImpedance, "25" + std::string(98, ' ') + "j7");
  CalcValues values;
  Calculate(cmImpedance, slots, values);
  EXPECT_EQ(values.Impedance, test::C6("25", "0"));
}

TEST(Calculate, OtherModeReadsItsOwnBoxAndOverwritesOnlyItsOutputs) {
  LoggingSlots slots = Slots();
  slots.Set(Slot::kReflection, "0.2 + j0.3");
  CalcValues values;
  Calculate(cmReflCoeff, slots, values);
  slots.Set(Slot::kVswr, "2");
  Calculate(cmVSWR, slots, values);
  EXPECT_EQ(slots.Text(Slot::kReflection), "0.333 + j0");
  EXPECT_EQ(slots.Text(Slot::kImpedance), "100.000 + j0 ohms");
  EXPECT_EQ(slots.Text(Slot::kReturnLoss), "9.542 dB + <0 degs");
  EXPECT_EQ(slots.Text(Slot::kVswr), "2");
}

TEST(Clear, EmptiesTheFourQuantitiesOnly) {
  LoggingSlots slots = Slots();
  slots.Set(Slot::kReference, "75");
  Clear(slots);
  EXPECT_EQ(slots.LogLines(), (std::vector<std::string>{"write reflection", "write return loss",
                                                        "write VSWR", "write impedance"}));
  for (Slot s : {Slot::kReflection, Slot::kReturnLoss, Slot::kVswr, Slot::kImpedance})
    EXPECT_EQ(slots.Text(s), "");
  EXPECT_EQ(slots.Text(Slot::kReference), "75");
}

// Clear is handed the slots alone, so the stored values are out of its reach; what the
// user sees of the Z0 it leaves is that the next entry converts against it.
TEST(Clear, TheNextRunKeepsZ0) {
  LoggingSlots slots = Slots();
  slots.Set(Slot::kReference, "75");
  slots.Set(Slot::kImpedance, "50 - j25");
  CalcValues values;
  Calculate(cmImpedance, slots, values);
  Clear(slots);
  slots.Set(Slot::kVswr, "2");
  Calculate(cmVSWR, slots, values);
  EXPECT_EQ(values.Z0, test::C6("75", "0"));
  EXPECT_EQ(slots.Text(Slot::kReflection), "0.333 + j0");
  EXPECT_EQ(slots.Text(Slot::kImpedance), "150.000 + j0 ohms");
  EXPECT_EQ(slots.Text(Slot::kReturnLoss), "9.542 dB + <0 degs");
  EXPECT_EQ(slots.Text(Slot::kVswr), "2");
}

}  // namespace
}  // namespace koberlin
