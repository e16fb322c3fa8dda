#pragma once
// The first step of writing a number in fixed point: its magnitude rounded to 18
// significant decimal digits, the correctly rounded digits of the exact value. Worked out
// from the value's significand and binary exponent by integer arithmetic alone, so every
// arithmetic backend and platform writes the same digits.

#include <cstdint>

#include "core/extended.h"

namespace koberlin::inline KOBERLIN_ARITHMETIC {

// |x| ≈ digits × 10^(exponent − 17), with digits in [10^17, 10^18); {0, 0} for zero.
struct SignificantDigits {
  std::uint64_t digits;
  int exponent;
};

// The 18 digits of significand × 2^exponent, rounded to nearest with ties to even: from a
// product with a 128-bit power of ten wherever its error bound decides the rounding (every
// value the formatter meets, bar exact ties beyond the reach of an exact power), otherwise
// from ExactEighteenDigits.
SignificantDigits EighteenDigits(std::uint64_t significand, int exponent);

// The same digits from the full decimal expansion of the value, for any exponent; slow.
SignificantDigits ExactEighteenDigits(std::uint64_t significand, int exponent);

}  // namespace koberlin::inline KOBERLIN_ARITHMETIC
