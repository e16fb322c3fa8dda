#pragma once
// The differential check of the calculate fuzz target: the other arithmetic backend must
// give the very same run.

#include "tests/support/flow_record.h"

namespace koberlin::fuzz {

// Aborts through Violation when the reference backend's run of `flow_case` differs from
// `record` in any access, text, stored byte or error.
void RequireBackendsAgree(const test::FlowCase& flow_case, const test::FlowRecord& record);

}  // namespace koberlin::fuzz
