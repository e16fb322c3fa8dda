// The exact fallback of EighteenDigits: the value as an integer times a power of ten,
// expanded digit by digit.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <string>
#include <vector>

#include "text/significant_digits.h"

namespace koberlin::inline KOBERLIN_ARITHMETIC {
namespace {

// An unsigned integer of any size in 32-bit limbs, least significant first.
using Limbs = std::vector<std::uint32_t>;

void MultiplyBy(Limbs& n, std::uint32_t factor) {
  std::uint64_t carry = 0;
  for (std::uint32_t& limb : n) {
    carry += std::uint64_t{limb} * factor;
    limb = static_cast<std::uint32_t>(carry);
    carry >>= 32;
  }
  if (carry != 0) n.push_back(static_cast<std::uint32_t>(carry));
}

void ShiftLeft(Limbs& n, int bits) {
  n.insert(n.begin(), static_cast<std::size_t>(bits / 32), 0);
  const int rest = bits % 32;
  if (rest == 0) return;
  std::uint32_t carry = 0;
  for (std::uint32_t& limb : n) {
    const std::uint32_t next = limb >> (32 - rest);
    limb = (limb << rest) | carry;
    carry = next;
  }
  if (carry != 0) n.push_back(carry);
}

// Divides n in place, dropping leading zero limbs, and returns the remainder.
std::uint32_t DivideBy(Limbs& n, std::uint32_t divisor) {
  std::uint64_t remainder = 0;
  for (std::size_t i = n.size(); i-- > 0;) {
    remainder = (remainder << 32) | n[i];
    n[i] = static_cast<std::uint32_t>(remainder / divisor);
    remainder %= divisor;
  }
  while (!n.empty() && n.back() == 0) n.pop_back();
  return static_cast<std::uint32_t>(remainder);
}

// The decimal digits of n, most significant first; n ends up 0.
std::string DecimalDigits(Limbs& n) {
  constexpr std::uint32_t kChunk = 1'000'000'000;  // nine digits at a time
  std::string reversed;
  while (!n.empty()) {
    std::uint32_t chunk = DivideBy(n, kChunk);
    for (int i = 0; i < 9; ++i, chunk /= 10)
      reversed.push_back(static_cast<char>('0' + chunk % 10));
  }
  while (reversed.size() > 1 && reversed.back() == '0') reversed.pop_back();
  return {reversed.rbegin(), reversed.rend()};
}

}  // namespace

SignificantDigits ExactEighteenDigits(std::uint64_t significand, int exponent) {
  if (significand == 0) return {0, 0};
  // significand × 2^exponent = n × 10^scale with an integer n: 2^-k = 5^k × 10^-k.
  const int zeros = std::countr_zero(significand);
  significand >>= zeros;
  exponent += zeros;
  Limbs n{static_cast<std::uint32_t>(significand), static_cast<std::uint32_t>(significand >> 32)};
  int scale = 0;
  if (exponent >= 0) {
    ShiftLeft(n, exponent);
  } else {
    constexpr std::uint32_t kFivePower13 = 1'220'703'125;  // the largest below 2^32
    int fives = -exponent;
    for (; fives >= 13; fives -= 13) MultiplyBy(n, kFivePower13);
    for (; fives > 0; --fives) MultiplyBy(n, 5);
    scale = exponent;
  }
  const std::string digits = DecimalDigits(n);

  constexpr std::size_t kKept = 18;
  SignificantDigits d{0, static_cast<int>(digits.size()) - 1 + scale};
  for (std::size_t i = 0; i < kKept; ++i) {
    d.digits =
        d.digits * 10 + (i < digits.size() ? static_cast<std::uint64_t>(digits[i] - '0') : 0);
  }
  if (digits.size() > kKept) {
    const char first_dropped = digits[kKept];
    const bool rest_not_zero =
        std::any_of(digits.begin() + kKept + 1, digits.end(), [](char c) { return c != '0'; });
    if (first_dropped > '5' || (first_dropped == '5' && (rest_not_zero || d.digits % 2 == 1))) {
      ++d.digits;
    }
  }
  if (d.digits == 1'000'000'000'000'000'000) {  // 999...9 rounded up a place
    d.digits /= 10;
    ++d.exponent;
  }
  return d;
}

}  // namespace koberlin::inline KOBERLIN_ARITHMETIC
