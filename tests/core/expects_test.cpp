// The precondition check: in a build with KOBERLIN_CONTRACTS a broken precondition aborts,
// naming its place and its condition; in any other the condition is not even evaluated.

#include "core/expects.h"

#include <gtest/gtest.h>

#include "core/extended.h"

namespace koberlin {
namespace {

TEST(Expects, ABrokenPreconditionAbortsNamingItsPlace) {
#ifndef KOBERLIN_CONTRACTS
  GTEST_SKIP() << "preconditions are checked only in a build with KOBERLIN_CONTRACTS (the "
                  "sanitize preset)";
#else
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  KOBERLIN_EXPECTS(1 + 1 == 2);
  EXPECT_DEATH(KOBERLIN_EXPECTS(1 + 1 == 3),
               "expects_test\\.cpp:[0-9]+: precondition broken: 1 \\+ 1 == 3");
  // One of the library's own: MPFR would read the sign silently.
  EXPECT_DEATH(DecimalValue("-5", 0), "extended\\.cpp:[0-9]+: precondition broken: !digits");
#endif
}

TEST(Expects, AnUncheckedConditionIsNotEvaluated) {
#ifdef KOBERLIN_CONTRACTS
  GTEST_SKIP() << "this build checks preconditions (KOBERLIN_CONTRACTS)";
#else
  int calls = 0;
  const auto counts_its_call = [&calls] { return ++calls > 0; };
  KOBERLIN_EXPECTS(counts_its_call());
  EXPECT_EQ(calls, 0);
#endif
}

}  // namespace
}  // namespace koberlin
