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

// y × (1 ∓ 2^-61): for a normal y in [2^e, 2^(e+1)) these lie 4 to 8 units of y's last
// place (2^(e-63)) away from y before their own rounding, so at least three units after
// it, three times the bound of the approximation.
inline constexpr Extended kBelow = Extended::FromSignificand((std::uint64_t{1} << 61) - 1, -61);
inline constexpr Extended kAbove = Extended::FromSignificand((std::uint64_t{1} << 61) + 1, -61);
// Below twice the smallest normal magnitude the units shrink to the subnormal spacing.
inline constexpr Extended kSmallest = Extended::FromSignificand(1, -16381);
inline constexpr Extended kLargest = Extended::FromSignificand(~std::uint64_t{0}, 16320);

// Whether a zero from the approximation is the exact value: sin 0, atan 0, ln 1.
bool IsExactZero(Transcendental f, Extended x);
void CountEvaluation();

}  // namespace transcendental_detail

// How often the fast approximation could not be trusted since the program started.
std::uint64_t CorrectlyRoundedEvaluations();

// Step(f(x)) with f(x) correctly rounded, given y = Approximate(f, x) (or a value as
// close); Step takes an Extended, returns a Real6, is monotone, and may throw
// FloatingPointError.
template <typename Step>
Real6 StoreApproximation(Transcendental f, Extended x, Extended y, Step step) {
  using namespace transcendental_detail;
  if (kApproximationIsExact) return step(y);
  const Extended magnitude = Abs(y);
  if (magnitude >= kSmallest && magnitude <= kLargest) {
    try {
      const Real6 stored = step(y * kBelow);
      if (step(y * kAbove) == stored) return stored;
    } catch (const FloatingPointError&) {
      // An end that fails to store says nothing certain: work it out exactly.
    }
  } else if (y == Extended{} && IsExactZero(f, x)) {
    return step(y);
  }
  CountEvaluation();
  return step(Evaluate(f, x));
}

// Step(f(x)) with f(x) correctly rounded, as StoreApproximation.
template <typename Step>
Real6 StoreThrough(Transcendental f, Extended x, Step step) {
  return StoreApproximation(f, x, Approximate(f, x), step);
}

}  // namespace koberlin::inline KOBERLIN_ARITHMETIC
