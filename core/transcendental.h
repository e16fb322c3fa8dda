#pragma once
// Transcendental values as the calculator stores them. Each logarithm, exponential,
// arctangent, sine and cosine reaches a Real6 through a short step of correctly rounded
// operations that is monotone in the function's value (a division by a constant, a sum, a
// product with a loaded value) and one store. So a fast approximation y within k units in
// the last place of the exact value is good enough whenever the step stores the same
// bytes at y − k units and y + k units: the correctly rounded value lies between them and,
// by monotony, stores the same. Only where that test fails (or the approximation cannot be
// bounded so) is the function evaluated correctly rounded, which is slower.

#include <cstdint>

#include "core/extended.h"
#include "core/float_error.h"
#include "core/real6.h"

namespace koberlin::inline KOBERLIN_ARITHMETIC {

namespace transcendental_detail {
// y moved by `units` units in its last place (|units| small); nullopt-like false when y is
// not a normal non-zero value, for which no error bound in units holds.
bool Enclose(Extended y, int units, Extended& low, Extended& high);
// Whether a zero from the approximation is the exact value: sin 0, atan 0, ln 1.
bool IsExactZero(Transcendental f, Extended x);
void CountEvaluation();
}  // namespace transcendental_detail

// How often the fast approximation could not be trusted since the program started.
std::uint64_t CorrectlyRoundedEvaluations();

// Step(f(x)) with f(x) correctly rounded; Step takes an Extended, returns a Real6, is
// monotone, and may throw FloatingPointError.
template <typename Step>
Real6 StoreThrough(Transcendental f, Extended x, Step step) {
  const Extended y = Approximate(f, x);
  if (kApproximationUlps == 0) return step(y);  // the backend is exact
  Extended low, high;
  if (transcendental_detail::Enclose(y, kApproximationUlps, low, high)) {
    try {
      const Real6 stored = step(low);
      if (step(high) == stored) return stored;
    } catch (const FloatingPointError&) {
      // An end that fails to store says nothing certain: work it out exactly.
    }
  } else if (y == Extended{} && transcendental_detail::IsExactZero(f, x)) {
    return step(y);
  }
  transcendental_detail::CountEvaluation();
  return step(Evaluate(f, x));
}

}  // namespace koberlin::inline KOBERLIN_ARITHMETIC
