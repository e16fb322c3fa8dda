#pragma once
// One calculation recorded in plain data (every slot access with its text, the error, the
// stored values as bytes), so that runs on the two arithmetic backends can be compared in
// one program. flow_record.cpp is built once per backend, each build defining RecordFlow
// in its backend's namespace.

#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "calc/text_slots.h"
#include "core/float_error.h"
#include "tests/support/logging_slots.h"

namespace koberlin::test {

// The five stored values of CalcValues in their order, each Re then Im, as Real6 bytes.
using StoredValues = std::array<std::array<std::uint8_t, 6>, 10>;

struct FlowCase {
  std::optional<TCalcMode> mode;
  std::string z0;
  std::string entry;      // in the mode's box
  StoredValues before{};  // what an earlier run left
};

struct FlowRecord {
  std::optional<FloatingPointError::Kind> error;  // none when the run completed
  std::vector<SlotAccess> log;
  StoredValues after{};

  friend bool operator==(const FlowRecord&, const FlowRecord&) = default;
};

// Every access, the error and the values, for a failure message.
inline std::string Describe(const FlowRecord& record) {
  std::string text;
  for (const SlotAccess& access : record.log) {
    text += Describe(access);
    if (access.kind == SlotAccess::Kind::kWrite) text += " \"" + access.text + "\"";
    text += "\n";
  }
  text += record.error ? FloatingPointError::MessageOf(*record.error) : "completed";
  text += "\nstored:";
  for (const auto& bytes : record.after) {
    char hex[16];
    std::snprintf(hex, sizeof hex, " %02X%02X%02X%02X%02X%02X", bytes[0], bytes[1], bytes[2],
                  bytes[3], bytes[4], bytes[5]);
    text += hex;
  }
  return text;
}

}  // namespace koberlin::test

// Runs the case through Calculate with the output boxes holding "(old)". Declared for
// both backends; a program links the builds of flow_record.cpp it uses.
namespace koberlin::inline x87 {
test::FlowRecord RecordFlow(const test::FlowCase& flow_case);
std::uint64_t CorrectlyRoundedEvaluations();
}  // namespace koberlin::inline x87
namespace koberlin::inline mpfr {
test::FlowRecord RecordFlow(const test::FlowCase& flow_case);
}  // namespace koberlin::inline mpfr
