#include "fuzz/backend_agreement.h"

namespace koberlin::fuzz {

// Built where MPFR is the only backend: there is nothing to compare with.
void RequireBackendsAgree(const test::FlowCase&, const test::FlowRecord&) {}

}  // namespace koberlin::fuzz
