#include "run/sample_run.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>

#include "text/format_eng.h"

namespace koberlin::run {
namespace {

using touchstone::Format;
using touchstone::Header;
using touchstone::Number;
using touchstone::Parameter;

struct Texts {
  std::string refl_coeff, impedance, return_loss, vswr;
};

Texts TextsOf(const StringSlots& slots) {
  return {slots.Read(Slot::kReflection), slots.Read(Slot::kImpedance),
          slots.Read(Slot::kReturnLoss), slots.Read(Slot::kVswr)};
}

Texts TextsOf(const Result& result) {
  return {result.text(Quantity::kReflCoeff), result.text(Quantity::kImpedance),
          result.text(Quantity::kReturnLoss), result.text(Quantity::kVswr)};
}

Result Sampled(Parameter parameter, Format format, int version, const std::string& reference,
               const std::string& first, const std::string& second) {
  Header header;
  header.parameter = parameter;
  header.format = format;
  header.version = version;
  header.ports = 1;
  header.references = {*ReadNumber(reference)};
  Result result;
  RunSample(header, 0, {*ReadNumber(first), *ReadNumber(second)}, result);
  return result;
}

Texts Converted(Parameter parameter, Format format, int version, const std::string& reference,
                const std::string& first, const std::string& second) {
  const Result result = Sampled(parameter, format, version, reference, first, second);
  EXPECT_EQ(result.error, "");
  return TextsOf(result);
}

// The calculator with the entry typed into the mode's box; the box itself gets the text
// the calculator writes for the value it read.
Texts Typed(TCalcMode mode, const std::string& z0, const std::string& entry) {
  StringSlots slots;
  slots.Write(Slot::kReference, z0);
  slots.Write(InputSlotOf(mode), entry);
  CalcValues values;
  Calculate(mode, slots, values);
  if (mode == cmReflCoeff)
    slots.Write(Slot::kReflection, FormatRect(values.ReflCoeff, Unit::kNone));
  if (mode == cmImpedance)
    slots.Write(Slot::kImpedance, FormatRect(values.Impedance, Unit::kOhms));
  return TextsOf(slots);
}

void ExpectSame(const Texts& a, const Texts& b) {
  EXPECT_EQ(a.refl_coeff, b.refl_coeff);
  EXPECT_EQ(a.impedance, b.impedance);
  EXPECT_EQ(a.return_loss, b.return_loss);
  EXPECT_EQ(a.vswr, b.vswr);
}

// Numbers as an instrument writes them: up to nine decimals, either sign, some tiny.
std::string RandomNumber(std::mt19937& rng, double scale) {
  std::uniform_real_distribution<double> value(-scale, scale);
  std::uniform_int_distribution<int> digits(0, 9);
  const std::string text = std::to_string(value(rng));  // six decimals, "." in the C locale
  return text + (digits(rng) < 3 ? "123e-" + std::to_string(digits(rng)) : "");
}

TEST(SampleRun, EveryEntryGivesTheTextsOfTheSameValueTyped) {
  std::mt19937 rng(20261212);
  for (int i = 0; i < 3000; ++i) {
    const std::string a = RandomNumber(rng, 1.2);
    const std::string b = RandomNumber(rng, 1.2);
    const std::string angle = RandomNumber(rng, 400);
    const std::string z0 = RandomNumber(rng, 200).substr(1);  // some start with a digit
    const std::string im = b[0] == '-' ? " - j" + b.substr(1) : " + j" + b;
    SCOPED_TRACE(a + " " + b + " " + angle + " R " + z0);
    ExpectSame(Converted(Parameter::S, Format::RI, 1, z0, a, b), Typed(cmReflCoeff, z0, a + im));
    ExpectSame(Converted(Parameter::S, Format::MA, 2, z0, a, angle),
               Typed(cmReflCoeff, z0, a + " < " + angle));
    ExpectSame(Converted(Parameter::Z, Format::RI, 2, z0, a, b), Typed(cmImpedance, z0, a + im));
  }
}

TEST(SampleRun, KindsAndNormalisation) {
  struct Case {
    const char* what;
    Parameter parameter;
    Format format;
    int version;
    const char* first;
    const char* second;
    const char* refl_coeff;
    const char* impedance;
  } const cases[] = {
      {"DB magnitude is 20 log10", Parameter::S, Format::DB, 1, "-20", "0", "0.100 + j0",
       "61.111 + j0 ohms"},
      {"DB angle in degrees", Parameter::S, Format::DB, 1, "-6.0206", "180", "-0.500 - j0.000",
       "16.667 - j226.817 pohms"},
      {"version 1 Z normalised to R", Parameter::Z, Format::RI, 1, "2", "1", "0.400 + j0.200",
       "100.000 + j50.000 ohms"},
      {"version 1 Y normalised to R", Parameter::Y, Format::RI, 1, "2", "0", "-0.333 + j0",
       "25.000 + j0 ohms"},
      {"version 2 Y in siemens", Parameter::Y, Format::MA, 2, "0.01", "0", "0.333 + j0",
       "100.000 + j0 ohms"},
      {"version 2 G in siemens", Parameter::G, Format::RI, 2, "0.02", "0", "0 + j0",
       "50.000 + j0 ohms"},
      {"version 2 H in ohms", Parameter::H, Format::RI, 2, "25", "0", "-0.333 + j0",
       "25.000 + j0 ohms"},
      {"an admittance of 0 is the open circuit's guard value", Parameter::Y, Format::RI, 2, "0",
       "0", "1.000 + j0", "1000000000000.000 + j0 ohms"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Texts t = Converted(c.parameter, c.format, c.version, "50", c.first, c.second);
    EXPECT_EQ(t.refl_coeff, c.refl_coeff);
    EXPECT_EQ(t.impedance, c.impedance);
  }
}

// numpy and MATLAB write "-inf" dB for an ideal match; the reader keeps it as minus
// infinity, and it converts as the magnitude 0 typed at its angle.
TEST(SampleRun, MinusInfinityDbIsTheMagnitudeZero) {
  Header header;
  header.format = Format::DB;
  header.ports = 1;
  header.references = {*ReadNumber("50")};
  const Number minus_infinity =
      Number::Pack({.kind = ExtendedParts::Kind::kInfinity, .negative = true});
  for (const char* angle : {"0", "45", "-135.5"}) {
    SCOPED_TRACE(angle);
    const TComplex value = SampleValue(Format::DB, {minus_infinity, *ReadNumber(angle)});
    EXPECT_TRUE(value.Re.Load() == Number(0) && value.Im.Load() == Number(0));
    Result result;
    RunSample(header, 0, {minus_infinity, *ReadNumber(angle)}, result);
    ExpectSame(TextsOf(result), Typed(cmReflCoeff, "50", std::string("0 < ") + angle));
  }
}

// The error is the result's, with nothing written after it, and the extras come only
// from a run that got through.
TEST(SampleRun, NumbersBeyondTheStoredRangeFailAsTheCalculatorDoes) {
  for (const char* reference : {"50", "1e39"}) {
    SCOPED_TRACE(reference);
    const Result result = Sampled(Parameter::S, Format::RI, 1, reference,
                                  reference == std::string("50") ? "1e39" : "0.5", "0");
    EXPECT_EQ(result.error, "Floating point overflow.");
    for (const std::string& text : result.texts) EXPECT_EQ(text, "");
  }
  const Result result = Sampled(Parameter::S, Format::RI, 1, "50", "0.5", "0");
  EXPECT_EQ(result.text(Quantity::kMismatchLoss), "1.249 dB");
  EXPECT_EQ(result.text(Quantity::kReflectedPower), "25.000 %");
}

// A run that skips the texts stores the same bytes and fails the same way as one that
// writes them, over every parameter, format and version and values from 0 to overflow.
TEST(SampleRun, SkippingTheTextsLeavesTheValuesAsTheyAre) {
  std::mt19937_64 random(16);
  const auto number = [&] {
    const std::string digits = std::to_string(random() % 2000000);
    return digits + "e" + std::to_string(static_cast<int>(random() % 90) - 48);
  };
  const auto bytes = [](TComplex z) { return std::pair(z.Re.ToBytes(), z.Im.ToBytes()); };
  for (int i = 0; i < 20000; ++i) {
    Header header;
    header.parameter = static_cast<Parameter>(random() % 5);
    header.format = static_cast<Format>(random() % 3);
    header.version = 1 + static_cast<int>(random() % 2);
    header.ports = 1;
    header.references = {*ReadNumber(random() % 8 == 0 ? number() : "50")};
    const std::string first = (random() % 2 == 0 ? "-" : "") + number();
    const std::string second = std::to_string(static_cast<int>(random() % 720) - 360);
    const touchstone::Entry entry{*ReadNumber(first), *ReadNumber(second)};
    SCOPED_TRACE(first + " " + second);
    Result written;
    Result skipped;
    RunSample(header, 0, entry, written);
    RunSample(header, 0, entry, skipped, run::Texts::kSkipped);
    ASSERT_EQ(skipped.error, written.error);
    for (const std::string& text : skipped.texts) EXPECT_EQ(text, "");
    if (written.failed()) continue;
    const CalcValues& w = written.values;
    const CalcValues& s = skipped.values;
    EXPECT_EQ(bytes(s.ReflCoeff), bytes(w.ReflCoeff));
    EXPECT_EQ(bytes(s.Impedance), bytes(w.Impedance));
    EXPECT_EQ(bytes(s.RL), bytes(w.RL));
    EXPECT_EQ(bytes(s.VSWR), bytes(w.VSWR));
    EXPECT_EQ(bytes(s.PolarReflCoeff), bytes(w.PolarReflCoeff));
    EXPECT_EQ(skipped.power.mismatch_loss, written.power.mismatch_loss);
    EXPECT_EQ(skipped.power.reflected_power, written.power.reflected_power);
  }
}

}  // namespace
}  // namespace koberlin::run
