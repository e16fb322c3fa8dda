// Calculate on a fuzzed mode, Z0 text and entry text. Input: one byte for the mode (the
// digits "0" to "3" pick cmReflCoeff, cmReturnLoss, cmVSWR, cmImpedance and "4" no mode;
// any byte picks one), the Z0 text up to the first newline, then the entry text.
// Invariants: only overflow and invalid-operation errors escape; Z0 and then the mode's
// box are read, nothing else; the outputs are written in the fixed order and, after an
// error, exactly the boxes before the failing step have new text; each written text is
// the formatter's text of the value stored with it; the stored values of earlier runs
// change nothing; an entry is read as its first 100 characters.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/calculate.h"
#include "fuzz/invariants.h"
#include "fuzz/written_number.h"

namespace koberlin::fuzz {
namespace {

constexpr std::size_t kEntryLength = 100;

// Text slots that log every read and write.
class LoggingSlots final : public TextSlots {
 public:
  std::string Read(Slot slot) const override {
    reads.push_back(slot);
    return texts_.Read(slot);
  }
  void Write(Slot slot, const std::string& text) override {
    writes.emplace_back(slot, text);
    texts_.Write(slot, text);
  }
  void Set(Slot slot, std::string text) { texts_.Write(slot, std::move(text)); }

  mutable std::vector<Slot> reads;
  std::vector<std::pair<Slot, std::string>> writes;

 private:
  StringSlots texts_;
};

struct Run {
  bool completed = false;
  std::vector<Slot> reads;
  std::vector<std::pair<Slot, std::string>> writes;
  CalcValues before;
  CalcValues after;
};

Run Perform(std::optional<TCalcMode> mode, Slot input, std::string_view z0, std::string_view entry,
            const CalcValues& before) {
  LoggingSlots slots;
  for (Slot s : {Slot::ReflCoeffEdit, Slot::RLEdit, Slot::VSWREdit, Slot::ImpedanceEdit}) {
    slots.Set(s, "(old)");
  }
  slots.Set(Slot::Z0Edit, std::string(z0));
  if (mode) slots.Set(input, std::string(entry));
  Run run;
  run.before = run.after = before;
  run.completed = Completes([&] { Calculate(mode, slots, run.after); },
                            {ErrorKind::Overflow, ErrorKind::InvalidOperation});
  run.reads = slots.reads;
  run.writes = slots.writes;
  return run;
}

// `done` is a prefix of `expected`, the whole of it when the run completed.
template <typename T>
bool FollowsOrder(const std::vector<T>& done, const std::vector<T>& expected, bool completed) {
  if (done.size() > expected.size() || (completed && done.size() != expected.size())) {
    return false;
  }
  for (std::size_t i = 0; i < done.size(); ++i) {
    if (!(done[i] == expected[i])) return false;
  }
  return true;
}

void CheckRun(const Run& run, std::optional<TCalcMode> mode, Slot input) {
  std::vector<Slot> expected_reads{Slot::Z0Edit};
  std::vector<Slot> expected_writes;
  if (mode) {
    expected_reads.push_back(input);
    for (Slot s : {Slot::ReflCoeffEdit, Slot::ImpedanceEdit, Slot::RLEdit, Slot::VSWREdit}) {
      if (s != input) expected_writes.push_back(s);
    }
  }
  Require(FollowsOrder(run.reads, expected_reads, run.completed),
          "slots read other than Z0Edit and then the mode's box");
  std::vector<Slot> written;
  for (const auto& [slot, text] : run.writes) written.push_back(slot);
  Require(FollowsOrder(written, expected_writes, run.completed),
          "output boxes written out of order, or after the failing step");

  // Each box is written as soon as its value is stored, and the value is not touched
  // again, so the text matches the stored value even after a later step failed.
  for (const auto& [slot, text] : run.writes) {
    CheckOutputText(text);
    switch (slot) {
      case Slot::ReflCoeffEdit:
        CheckRectText(text, run.after.ReflCoeff, "");
        break;
      case Slot::ImpedanceEdit:
        CheckRectText(text, run.after.Impedance, "ohms");
        break;
      case Slot::RLEdit:
        CheckPolarText(text, run.after.RL, "dB");
        break;
      case Slot::VSWREdit:
        CheckPolarText(text, run.after.VSWR, "");
        break;
      case Slot::Z0Edit:
        break;  // ruled out by the order check
    }
  }
}

bool SameValue(const TComplex CalcValues::*field, const Run& a, const Run& b) {
  // A field the run wrote is the same in both runs; one it left alone kept its old value.
  return a.after.*field == b.after.*field ||
         (a.after.*field == a.before.*field && b.after.*field == b.before.*field);
}

void CheckSameRun(const Run& a, const Run& b, std::string_view what) {
  Require(a.completed == b.completed && a.reads == b.reads && a.writes == b.writes, what);
  for (auto field : {&CalcValues::ReflCoeff, &CalcValues::Z0, &CalcValues::Impedance,
                     &CalcValues::RL, &CalcValues::VSWR}) {
    Require(SameValue(field, a, b), what);
  }
}

// Stored values that no run could leave behind together, to stand for an earlier run.
CalcValues Leftovers() {
  const TComplex junk{BigValue, Real6::Store(-Extended::FromSignificand(1, -3))};
  return {junk, junk, junk, junk, junk};
}

}  // namespace
}  // namespace koberlin::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace koberlin;
  using namespace koberlin::fuzz;
  const std::string_view input_bytes(reinterpret_cast<const char*>(data), size);
  const unsigned selector = size == 0 ? 0U : (data[0] + 2U) % 5U;
  const std::string_view rest = input_bytes.substr(size == 0 ? 0 : 1);
  const std::size_t newline = rest.find('\n');
  const std::string_view z0 = rest.substr(0, newline);
  const std::string_view entry =
      newline == std::string_view::npos ? std::string_view{} : rest.substr(newline + 1);

  constexpr TCalcMode kModes[] = {cmReflCoeff, cmReturnLoss, cmVSWR, cmImpedance};
  constexpr Slot kInputs[] = {Slot::ReflCoeffEdit, Slot::RLEdit, Slot::VSWREdit,
                              Slot::ImpedanceEdit, Slot::Z0Edit};
  const std::optional<TCalcMode> mode =
      selector < 4 ? std::optional<TCalcMode>(kModes[selector]) : std::nullopt;
  const Slot input = kInputs[selector];

  const Run run = Perform(mode, input, z0, entry, CalcValues{});
  CheckRun(run, mode, input);
  CheckSameRun(run, Perform(mode, input, z0, entry, Leftovers()),
               "a run that depends on the values of an earlier run");
  if (z0.size() > kEntryLength || entry.size() > kEntryLength) {
    CheckSameRun(run,
                 Perform(mode, input, z0.substr(0, kEntryLength), entry.substr(0, kEntryLength),
                         CalcValues{}),
                 "an entry read beyond its first 100 characters");
  }
  return 0;
}
