#pragma once
// Preconditions that a caller can break, stated where they hold. A build configured with
// KOBERLIN_CONTRACTS (the sanitizer preset) checks each one and aborts on a broken one,
// naming the file, the line and the condition; any other build compiles the check away
// without evaluating the condition, so a check costs nothing where it is not wanted.

#include <cstdio>
#include <cstdlib>

namespace koberlin::contract {

[[noreturn]] inline void Broken(const char* condition, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: precondition broken: %s\n", file, line, condition);
  std::abort();
}

}  // namespace koberlin::contract

#ifdef KOBERLIN_CONTRACTS
#define KOBERLIN_EXPECTS(condition) \
  ((condition) ? void(0) : ::koberlin::contract::Broken(#condition, __FILE__, __LINE__))
#else
// Unevaluated, but still compiled: a condition that stops compiling shows in every build.
#define KOBERLIN_EXPECTS(condition) static_cast<void>(sizeof((condition) ? 1 : 0))
#endif
