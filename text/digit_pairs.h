#pragma once
// "00" to "99" in one table, so that a writer of numbers splits digits off two at a time.

#include <array>
#include <cstddef>

namespace koberlin {

inline constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (std::size_t n = 0; n < 100; ++n) {
    pairs[2 * n] = static_cast<char>('0' + n / 10);
    pairs[2 * n + 1] = static_cast<char>('0' + n % 10);
  }
  return pairs;
}();

}  // namespace koberlin
