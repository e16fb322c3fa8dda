#pragma once
// Powers of ten, each form in one table: as 64-bit integers, as the Extended values that
// hold them exactly, and cut to 128 bits for scaling a 64-bit significand by an integer
// product.

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/extended.h"

namespace koberlin::inline KOBERLIN_ARITHMETIC {

// 10^0 to 10^19, every power a std::uint64_t holds.
inline constexpr std::array<std::uint64_t, 20> kIntegerPowersOfTen = [] {
  std::array<std::uint64_t, 20> powers{};
  powers[0] = 1;
  for (std::size_t n = 1; n < powers.size(); ++n) powers[n] = powers[n - 1] * 10;
  return powers;
}();

// The powers an Extended holds exactly: 10^27 = 5^27 × 2^27 and 5^27 < 2^64. A product or
// quotient with one of them is a single correctly rounded operation.
inline constexpr int kExactPowersOfTen = 27;

inline constexpr std::array<Extended, kExactPowersOfTen + 1> kPowersOfTen = [] {
  std::array<Extended, kExactPowersOfTen + 1> powers{};
  std::uint64_t five_to_n = 1;
  for (std::size_t n = 0; n < powers.size(); ++n, five_to_n *= 5) {
    powers[n] = Extended::FromSignificand(five_to_n, static_cast<int>(n));
  }
  return powers;
}();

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
