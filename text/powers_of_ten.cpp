#include "text/powers_of_ten.h"

#include <array>
#include <cstddef>

#include "core/expects.h"

namespace koberlin::inline KOBERLIN_ARITHMETIC {
namespace {

// Just enough of an unsigned big integer to work the table out at compile time: 32-bit
// limbs, least significant first, room for 2^352.
struct TableInteger {
  static constexpr std::size_t kLimbs = 12;
  std::array<std::uint32_t, kLimbs> limbs{};

  constexpr void MultiplyBy(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs) {
      carry += std::uint64_t{limb} * factor;
      limb = static_cast<std::uint32_t>(carry);
      carry >>= 32;
    }
  }
  // Floor division, so that repeated divisions give the floor of the whole quotient.
  constexpr void DivideBy(std::uint32_t divisor) {
    std::uint64_t remainder = 0;
    for (std::size_t i = kLimbs; i-- > 0;) {
      remainder = (remainder << 32) | limbs[i];
      limbs[i] = static_cast<std::uint32_t>(remainder / divisor);
      remainder %= divisor;
    }
  }
  constexpr int BitLength() const {
    for (std::size_t i = kLimbs; i-- > 0;) {
      for (int bit = 31; bit >= 0; --bit) {
        if ((limbs[i] >> bit) & 1U) return static_cast<int>(i) * 32 + bit + 1;
      }
    }
    return 0;
  }
  constexpr bool Bit(int n) const {
    return n >= 0 && ((limbs[static_cast<std::size_t>(n / 32)] >> (n % 32)) & 1U) != 0;
  }
};

// The leading 128 bits of v, which stands for v × 2^scale.
constexpr DecimalPower Leading128(const TableInteger& v, int scale) {
  const int length = v.BitLength();
  DecimalPower p{0, 0, length - 128 + scale, true};
  for (int bit = length - 1; bit >= length - 128; --bit) {
    p.high = (p.high << 1) | (p.low >> 63);
    p.low = (p.low << 1) | (v.Bit(bit) ? 1U : 0U);
  }
  for (int bit = length - 129; bit >= 0; --bit) p.exact = p.exact && !v.Bit(bit);
  return p;
}

constexpr DecimalPower ComputedPower(int n) {
  TableInteger v;
  if (n >= 0) {
    v.limbs[0] = 1;
    for (int i = 0; i < n; ++i) v.MultiplyBy(10);
    return Leading128(v, 0);
  }
  // 10^n = 2^-start × (2^start / 10^-n): with start = 352 the quotient keeps at least 128
  // bits down to 10^-64, and its floor cuts the power.
  constexpr int kStart = 352;
  v.limbs[kStart / 32] = std::uint32_t{1} << (kStart % 32);
  for (int i = 0; i < -n; ++i) v.DivideBy(10);
  DecimalPower p = Leading128(v, -kStart);
  p.exact = false;  // 10^n with n < 0 has no finite binary expansion
  return p;
}

constexpr auto kTable = [] {
  std::array<DecimalPower, kMaxDecimalPower - kMinDecimalPower + 1> table{};
  for (int n = kMinDecimalPower; n <= kMaxDecimalPower; ++n) {
    table[static_cast<std::size_t>(n - kMinDecimalPower)] = ComputedPower(n);
  }
  return table;
}();

}  // namespace

const DecimalPower& DecimalPowerOf(int n) {
  KOBERLIN_EXPECTS(n >= kMinDecimalPower && n <= kMaxDecimalPower);
  return kTable[static_cast<std::size_t>(n - kMinDecimalPower)];
}

}  // namespace koberlin::inline KOBERLIN_ARITHMETIC
