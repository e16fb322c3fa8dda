#include "tests/support/flow_record.h"

#include "calc/calculate.h"

namespace koberlin::inline KOBERLIN_ARITHMETIC {
namespace {

constexpr TComplex CalcValues::*kFields[] = {&CalcValues::ReflCoeff, &CalcValues::Z0,
                                             &CalcValues::Impedance, &CalcValues::RL,
                                             &CalcValues::VSWR};

CalcValues FromBytes(const test::StoredValues& stored) {
  CalcValues values;
  for (std::size_t i = 0; i < std::size(kFields); ++i) {
    values.*kFields[i] =
        TComplex{Real6::FromBytes(stored[2 * i]), Real6::FromBytes(stored[2 * i + 1])};
  }
  return values;
}

test::StoredValues ToBytes(const CalcValues& values) {
  test::StoredValues stored;
  for (std::size_t i = 0; i < std::size(kFields); ++i) {
    stored[2 * i] = (values.*kFields[i]).Re.ToBytes();
    stored[2 * i + 1] = (values.*kFields[i]).Im.ToBytes();
  }
  return stored;
}

}  // namespace

test::FlowRecord RecordFlow(const test::FlowCase& flow_case) {
  test::LoggingSlots slots;
  for (Slot s : {Slot::kReflection, Slot::kReturnLoss, Slot::kVswr, Slot::kImpedance}) {
    slots.Set(s, "(old)");
  }
  slots.Set(Slot::kReference, flow_case.z0);
  if (flow_case.mode) slots.Set(InputSlotOf(*flow_case.mode), flow_case.entry);
  CalcValues values = FromBytes(flow_case.before);
  test::FlowRecord record;
  try {
    Calculate(flow_case.mode, slots, values);
  } catch (const FloatingPointError& e) {
    record.error = e.kind();
  }
  record.log = slots.Log();
  record.after = ToBytes(values);
  return record;
}

}  // namespace koberlin::inline KOBERLIN_ARITHMETIC
