#pragma once
// Powers of ten to 128 bits, for scaling a 64-bit significand by an integer product.

#include <cstdint>

#include "core/extended.h"

namespace koberlin::inline KOBERLIN_ARITHMETIC {

// 10^n ≈ (high × 2^64 + low) × 2^exponent, with the leading bit of `high` set. The 128 bits
// are cut, never rounded up, so the true power lies in [p, p + 1) units of the last bit;
// `exact` when nothing was cut.
struct DecimalPower {
  std::uint64_t high;
  std::uint64_t low;
  int exponent;
  bool exact;
};

// The range held: every decimal exponent a quotient of FormatEng can have, with room.
inline constexpr int kMinDecimalPower = -64;
inline constexpr int kMaxDecimalPower = 64;

// n in [kMinDecimalPower, kMaxDecimalPower].
const DecimalPower& DecimalPowerOf(int n);

}  // namespace koberlin::inline KOBERLIN_ARITHMETIC
