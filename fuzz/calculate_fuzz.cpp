// Calculate on a fuzzed mode, Z0 text and entry text. Input: one byte for the mode (the
// digits "0" to "3" pick cmReflCoeff, cmReturnLoss, cmVSWR, cmImpedance and "4" no mode;
// any byte picks one), the Z0 text up to the first newline, then the entry text.
// Invariants: only overflow and invalid-operation errors escape; Z0 and then the mode's
// box are read, nothing else; the outputs are written in the fixed order and, after an
// error, exactly the boxes before the failing step have new text; each written text is
// the formatter's text of the value stored with it; the stored values of earlier runs
// change nothing; an entry is read as its first 100 characters; and where the build has
// both arithmetic backends, they read, write, store and fail alike, byte for byte.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/calculate.h"
#include "fuzz/backend_agreement.h"
#include "fuzz/invariants.h"
#include "fuzz/written_number.h"
#include "tests/support/flow_record.h"

namespace koberlin::fuzz {
namespace {

using test::FlowCase;
using test::FlowRecord;
using test::SlotAccess;
using test::StoredValues;

constexpr std::size_t kEntryLength = 100;

// CalcValues field by field, in the order of StoredValues.
constexpr TComplex CalcValues::*kFields[] = {&CalcValues::ReflCoeff, &CalcValues::Z0,
                                             &CalcValues::Impedance, &CalcValues::RL,
                                             &CalcValues::VSWR};

TComplex StoredField(const StoredValues& values, std::size_t field) {
  return TComplex{Real6::FromBytes(values[2 * field]), Real6::FromBytes(values[2 * field + 1])};
}

TComplex StoredValueOf(const StoredValues& values, Slot slot) {
  switch (slot) {
    case Slot::kReflection:
      return StoredField(values, 0);
    case Slot::kImpedance:
      return StoredField(values, 2);
    case Slot::kReturnLoss:
      return StoredField(values, 3);
    case Slot::kVswr:
      return StoredField(values, 4);
    case Slot::kReference:
      break;
  }
  return StoredField(values, 1);
}

struct Run {
  FlowCase input;
  FlowRecord record;
};

Run Perform(std::optional<TCalcMode> mode, std::string_view z0, std::string_view entry,
            const StoredValues& before) {
  Run run{FlowCase{mode, std::string(z0), std::string(entry), before}, {}};
  // Only the two kinds of error may escape; anything else aborts here.
  Completes([&] { run.record = KOBERLIN_ARITHMETIC::RecordFlow(run.input); }, {});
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

void CheckRun(const Run& run, Slot input) {
  const FlowRecord& r = run.record;
  const bool completed = !r.error;
  Require(!r.error || *r.error == ErrorKind::Overflow || *r.error == ErrorKind::InvalidOperation,
          "a FloatingPointError of a kind the flow never raises");
  std::vector<Slot> expected_reads{Slot::kReference};
  std::vector<Slot> expected_writes;
  if (run.input.mode) {
    expected_reads.push_back(input);
    for (Slot s : {Slot::kReflection, Slot::kImpedance, Slot::kReturnLoss, Slot::kVswr}) {
      if (s != input) expected_writes.push_back(s);
    }
  }
  std::vector<Slot> reads, written;
  for (const SlotAccess& access : r.log) {
    // Every read comes before the first write.
    Require(access.kind == SlotAccess::Kind::kWrite || written.empty(),
            "a box read after the first output was written");
    (access.kind == SlotAccess::Kind::kRead ? reads : written).push_back(access.slot);
  }
  Require(FollowsOrder(reads, expected_reads, completed),
          "slots read other than the reference and then the mode's box");
  Require(FollowsOrder(written, expected_writes, completed),
          "output boxes written out of order, or after the failing step");

  // Each box is written as soon as its value is stored, and the value is not touched
  // again, so the text matches the stored value even after a later step failed.
  for (const SlotAccess& access : r.log) {
    if (access.kind != SlotAccess::Kind::kWrite) continue;
    CheckOutputText(access.text);
    const TComplex value = StoredValueOf(r.after, access.slot);
    switch (access.slot) {
      case Slot::kReflection:
        CheckRectText(access.text, value, "");
        break;
      case Slot::kImpedance:
        CheckRectText(access.text, value, "ohms");
        break;
      case Slot::kReturnLoss:
        CheckPolarText(access.text, value, "dB");
        break;
      case Slot::kVswr:
        CheckPolarText(access.text, value, "");
        break;
      case Slot::kReference:
        break;  // ruled out by the order check
    }
  }
}

bool SameValue(std::size_t field, const Run& a, const Run& b) {
  // A field the run wrote is the same in both runs; one it left alone kept its old value.
  const auto after = [&](const Run& r) { return StoredField(r.record.after, field); };
  const auto before = [&](const Run& r) { return StoredField(r.input.before, field); };
  return after(a) == after(b) || (after(a) == before(a) && after(b) == before(b));
}

void CheckSameRun(const Run& a, const Run& b, std::string_view what) {
  Require(a.record.error == b.record.error && a.record.log == b.record.log, what);
  for (std::size_t field = 0; field < std::size(kFields); ++field) {
    Require(SameValue(field, a, b), what);
  }
}

// Stored values that no run could leave behind together, to stand for an earlier run.
StoredValues Leftovers() {
  const TComplex junk{BigValue, Real6::Store(-Extended::FromSignificand(1, -3))};
  StoredValues values;
  for (std::size_t field = 0; field < std::size(kFields); ++field) {
    values[2 * field] = junk.Re.ToBytes();
    values[2 * field + 1] = junk.Im.ToBytes();
  }
  return values;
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
  constexpr Slot kInputs[] = {Slot::kReflection, Slot::kReturnLoss, Slot::kVswr,
                              Slot::kImpedance, Slot::kReference};
  const std::optional<TCalcMode> mode =
      selector < 4 ? std::optional<TCalcMode>(kModes[selector]) : std::nullopt;
  const Slot input = kInputs[selector];

  const Run run = Perform(mode, z0, entry, StoredValues{});
  CheckRun(run, input);
  RequireBackendsAgree(run.input, run.record);
  CheckSameRun(run, Perform(mode, z0, entry, Leftovers()),
               "a run that depends on the values of an earlier run");
  if (z0.size() > kEntryLength || entry.size() > kEntryLength) {
    CheckSameRun(
        run,
        Perform(mode, z0.substr(0, kEntryLength), entry.substr(0, kEntryLength), StoredValues{}),
        "an entry read beyond its first 100 characters");
  }
  return 0;
}
