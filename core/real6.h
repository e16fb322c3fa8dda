#pragma once
// Real6: the six-byte real in which every number of the calculator is held.
//
//   byte 0      exponent, biased by 129; 0 means the value 0 whatever the other bytes hold
//   bytes 1..4  fraction bits 0..31 (least significant first)
//   byte 5      bits 0..6: fraction bits 32..38; bit 7: sign (1 = negative)
//
// value = (-1)^s * (1 + f / 2^39) * 2^(e - 129); no negative zero, no infinity, no NaN.
// All arithmetic happens in x87 extended precision (long double); a value becomes a Real6
// only through Store(), the single rounding routine of the program.

#include <array>
#include <cstdint>
#include <cstring>
#include <limits>

static_assert(std::numeric_limits<long double>::digits == 64,
              "Koberlin needs the x87 80-bit extended long double (64-bit significand)");

namespace koberlin {

class Real6 {
 public:
  using Bytes = std::array<std::uint8_t, 6>;

  constexpr Real6() = default;  // 0

  // Rounds x to the stored format: below 2^-128 in magnitude gives 0 (never an error);
  // otherwise the 64-bit significand is cut to 40 bits and the 41st bit alone decides the
  // rounding, so an exact half goes away from zero. A rounded magnitude of 2^127 or more
  // throws FloatingPointError (Overflow) and a NaN throws it (InvalidOperation).
  static Real6 Store(long double x);

  // The six bytes as laid out above. Any exponent byte of 0 reads as 0, and the other
  // bytes are then normalised to zero so that equal values compare equal.
  static constexpr Real6 FromBytes(Bytes bytes) {
    Real6 r;
    if (bytes[0] != 0) r.bytes_ = bytes;
    return r;
  }
  constexpr Bytes ToBytes() const { return bytes_; }

  // The exact extended value; loading never rounds.
  long double Load() const {
    if (bytes_[0] == 0) return 0.0L;
    // The six bytes as one little-endian integer, read as a 32-bit and a 16-bit word: a
    // single six-byte copy is compiled into six byte loads, and every operation loads.
    std::uint32_t low = 0;
    std::uint16_t high = 0;
    std::memcpy(&low, bytes_.data(), sizeof low);
    std::memcpy(&high, bytes_.data() + sizeof low, sizeof high);
    const std::uint64_t raw = low | (std::uint64_t{high} << 32);
    // x87 layout: 64-bit significand with its leading bit explicit, then sign and
    // exponent biased by 16383 in the next 16 bits.
    const std::uint64_t significand = (std::uint64_t{1} << 63) | ((raw >> 8) << 25 >> 1);
    const auto sign_exponent =
        static_cast<std::uint16_t>(((raw >> 32) & 0x8000U) | (bytes_[0] - 129U + 16383U));
    long double x = 0.0L;
    std::memcpy(&x, &significand, sizeof significand);
    std::memcpy(reinterpret_cast<unsigned char*>(&x) + 8, &sign_exponent, sizeof sign_exponent);
    return x;
  }
  operator long double() const { return Load(); }  // NOLINT: loading is exact, so implicit is safe

  constexpr bool IsZero() const { return bytes_[0] == 0; }

  friend constexpr bool operator==(const Real6&, const Real6&) = default;

 private:
  Bytes bytes_{};
};

}  // namespace koberlin
