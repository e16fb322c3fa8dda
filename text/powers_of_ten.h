#pragma once
// The powers of ten that a long double holds exactly: 10^27 = 5^27 × 2^27 and 5^27 < 2^64.
// A product or quotient with one of them is a single correctly rounded operation.

#include <array>
#include <cstddef>

namespace koberlin {

inline constexpr int kExactPowersOfTen = 27;

inline constexpr std::array<long double, kExactPowersOfTen + 1> kPowersOfTen = [] {
  std::array<long double, kExactPowersOfTen + 1> powers{};
  powers[0] = 1.0L;
  for (std::size_t n = 1; n < powers.size(); ++n) powers[n] = powers[n - 1] * 10.0L;
  return powers;
}();

}  // namespace koberlin
