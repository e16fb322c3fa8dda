#include "fuzz/backend_agreement.h"

#include "fuzz/invariants.h"

namespace koberlin::fuzz {

void RequireBackendsAgree(const test::FlowCase& flow_case, const test::FlowRecord& record) {
  const test::FlowRecord reference = mpfr::RecordFlow(flow_case);
  if (reference != record) {
    Violation("the x87 and MPFR backends disagree",
              "x87:\n" + test::Describe(record) + "\nmpfr:\n" + test::Describe(reference));
  }
}

}  // namespace koberlin::fuzz
