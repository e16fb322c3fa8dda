#pragma once
// The powers of ten that an Extended holds exactly: 10^27 = 5^27 × 2^27 and 5^27 < 2^64.
// A product or quotient with one of them is a single correctly rounded operation.

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/extended.h"

namespace koberlin::inline KOBERLIN_ARITHMETIC {

inline constexpr int kExactPowersOfTen = 27;

inline constexpr std::array<Extended, kExactPowersOfTen + 1> kPowersOfTen = [] {
  std::array<Extended, kExactPowersOfTen + 1> powers{};
  std::uint64_t five_to_n = 1;
  for (std::size_t n = 0; n < powers.size(); ++n, five_to_n *= 5) {
    powers[n] = Extended::FromSignificand(five_to_n, static_cast<int>(n));
  }
  return powers;
}();

}  // namespace koberlin::inline KOBERLIN_ARITHMETIC
