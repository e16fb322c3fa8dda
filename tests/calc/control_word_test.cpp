// The x87 backend's results do not depend on the control word its caller left: a host
// program (or a library it loaded) may have set 53-bit precision, another rounding or
// unmasked exceptions. Calculate, ParseComplex, the formatters and WritePowerTexts set what
// they need and give the caller's word back.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "calc/calculate.h"
#include "calc/power_texts.h"
#include "text/format_eng.h"
#include "text/parse_complex.h"

namespace koberlin {
namespace {

std::uint16_t ControlWord() {
  std::uint16_t word = 0;
  __asm__ volatile("fnstcw %0" : "=m"(word) : : "memory");
  return word;
}

void SetControlWord(std::uint16_t word) {
  __asm__ volatile("fnclex\n\tfldcw %0" : : "m"(word) : "memory");
}

constexpr std::uint16_t kDefault = 0x037F;  // all masked, 64-bit precision, to nearest

// Everything the calculator shows and stores for a few runs, and what the text routines
// give directly.
std::vector<std::string> Results() {
  struct Run {
    TCalcMode mode;
    const char* z0;
    const char* entry;
  } const runs[] = {
      {cmReflCoeff, "50", "0.2 + j0.3"},       {cmImpedance, "50 - j10", "50 - j25"},
      {cmReturnLoss, "50", "-30 < -124"},      {cmVSWR, "75", "2 < 45"},
      {cmReflCoeff, "50", "0.35 - j0.87"},     {cmImpedance, "1e-7", "123 - j45"},
      {cmReturnLoss, "50", "0.123456789 < 7"}, {cmVSWR, "50", "1.000001"},
  };
  std::vector<std::string> results;
  for (const Run& run : runs) {
    StringSlots slots;
    slots.Write(Slot::kReference, run.z0);
    slots.Write(InputSlotOf(run.mode), run.entry);
    CalcValues values;
    Calculate(run.mode, slots, values);
    for (Slot s : {Slot::kReflection, Slot::kReturnLoss, Slot::kVswr, Slot::kImpedance})
      results.push_back(slots.Read(s));
    for (const TComplex& v : {values.ReflCoeff, values.Impedance, values.RL, values.VSWR}) {
      for (const Real6 part : {v.Re, v.Im}) {
        const auto bytes = part.ToBytes();
        results.emplace_back(bytes.begin(), bytes.end());
      }
    }
    std::string mismatch_loss;
    std::string reflected_power;
    WritePowerTexts(values.ReflCoeff, mismatch_loss, reflected_power);
    results.push_back(mismatch_loss);
    results.push_back(reflected_power);
  }
  const TComplex parsed = ParseComplex("1.23456789012345678 < 33.3");
  results.push_back(FormatPolar(parsed, Unit::kDecibels));
  results.push_back(FormatEng(parsed.Im, 18, Unit::kOhms));
  return results;
}

TEST(ControlWord, AnyWordTheCallerLeftGivesTheSameResultsAndIsGivenBack) {
  SetControlWord(kDefault);
  const std::vector<std::string> expected = Results();
  const std::uint16_t words[] = {
      0x027F,  // 53-bit precision, as some graphics libraries set it
      0x007F,  // 24-bit precision
      0x0B7F,  // rounding up
      0x0F7F,  // rounding toward zero
      0x0360,  // every exception unmasked
  };
  for (const std::uint16_t word : words) {
    SetControlWord(word);
    const std::vector<std::string> got = Results();
    const std::uint16_t after = ControlWord();
    SetControlWord(kDefault);
    EXPECT_EQ(after, word);
    EXPECT_EQ(got, expected) << "with control word " << std::hex << word;
  }
}

}  // namespace
}  // namespace koberlin
