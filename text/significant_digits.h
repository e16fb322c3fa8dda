#pragma once
// The first step of writing a number in fixed point: its magnitude rounded to 18
// significant decimal digits, worked out in extended precision.

#include <cstdint>

#include "core/extended.h"

namespace koberlin::inline KOBERLIN_ARITHMETIC {

// |x| ≈ digits × 10^(exponent − 17), with digits in [10^17, 10^18); {0, 0} for zero.
struct SignificantDigits {
  std::uint64_t digits;
  int exponent;
};

// Scales |x| by an exactly held power of ten (two or three of them far from 1) and rounds
// to an integer, so the digits can differ from those of the exact value only when that
// lies within about 1e-18 (relative) of a tie at the eighteenth digit. x must be finite.
SignificantDigits EighteenDigits(Extended x);

}  // namespace koberlin::inline KOBERLIN_ARITHMETIC
