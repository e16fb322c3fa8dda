#pragma once
// Real6: the six-byte real in which every number of the calculator is held.
//
//   byte 0      exponent, biased by 129; 0 means the value 0 whatever the other bytes hold
//   bytes 1..4  fraction bits 0..31 (least significant first)
//   byte 5      bits 0..6: fraction bits 32..38; bit 7: sign (1 = negative)
//
// value = (-1)^s * (1 + f / 2^39) * 2^(e - 129); no negative zero, no infinity, no NaN.
// All arithmetic happens in Extended (extended.h); a value becomes a Real6 only through
// Store(), the single rounding routine of the program, and Load() gives it back exactly.
// Fields() and FromFields() are the one statement of this layout.

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "core/extended.h"
#include "core/float_error.h"

// The bytes are read and written as little-endian integers.
static_assert(std::endian::native == std::endian::little, "Real6 expects a little-endian host");

namespace koberlin::inline KOBERLIN_ARITHMETIC {

class Real6 {
 public:
  using Bytes = std::array<std::uint8_t, 6>;

  static constexpr int kBias = 129;
  static constexpr int kFractionBits = 39;

  // The three fields of the layout above.
  struct Fields {
    bool negative = false;
    std::uint8_t exponent = 0;   // biased; 0 is the value 0
    std::uint64_t fraction = 0;  // the 39 bits below the implicit leading 1

    friend constexpr bool operator==(const Fields&, const Fields&) = default;
  };

  constexpr Real6() = default;  // 0

  // Rounds x to the stored format: below 2^-128 in magnitude gives 0 (never an error);
  // otherwise the 64-bit significand is cut to 40 bits and the 41st bit alone decides the
  // rounding, so an exact half goes away from zero. A rounded magnitude of 2^127 or more
  // throws FloatingPointError (Overflow) and a NaN throws it (InvalidOperation).
  // Inline: every result of the calculator passes through it.
  static Real6 Store(const Extended& x) { return StoreParts(x.Unpack()); }

  // A double rounded as Store rounds the same value, and so exact for one that ToDouble
  // gave: the one way from a double to a stored value. Throws as Store does, an infinity
  // as an overflow.
  static Real6 FromDouble(double x);

  // The six bytes as laid out above. Any exponent byte of 0 reads as 0, and the other
  // bytes are then normalised to zero so that equal values compare equal.
  static constexpr Real6 FromBytes(Bytes bytes) {
    Real6 r;
    if (bytes[0] != 0) r.bytes_ = bytes;
    return r;
  }
  constexpr Bytes ToBytes() const { return bytes_; }

  static constexpr Real6 FromFields(Fields f) {
    Real6 r;
    if (f.exponent == 0) return r;
    // The six bytes as one little-endian integer: exponent, 39 fraction bits, sign.
    const std::uint64_t raw = f.exponent | ((f.fraction & kFractionMask) << 8) |
                              (f.negative ? std::uint64_t{1} << 47 : 0);
    if (std::is_constant_evaluated()) {
      for (std::size_t i = 0; i < r.bytes_.size(); ++i) {
        r.bytes_[i] = static_cast<std::uint8_t>(raw >> (8 * i));
      }
    } else {
      // One copy of the whole: byte by byte stores would stall the loads that follow.
      std::memcpy(r.bytes_.data(), &raw, r.bytes_.size());
    }
    return r;
  }
  Fields ToFields() const {
    // The six bytes as one little-endian integer, read as a 32-bit and a 16-bit word: a
    // single six-byte copy is compiled into six byte loads, and every operation loads.
    std::uint32_t low = 0;
    std::uint16_t high = 0;
    std::memcpy(&low, bytes_.data(), sizeof low);
    std::memcpy(&high, bytes_.data() + sizeof low, sizeof high);
    const std::uint64_t raw = low | (std::uint64_t{high} << 32);
    return Fields{(raw >> 47) != 0, bytes_[0], (raw >> 8) & kFractionMask};
  }

  // The exact extended value; loading never rounds.
  Extended Load() const {
    const Fields f = ToFields();
    if (f.exponent == 0) return Extended{};
    ExtendedParts parts;
    parts.kind = ExtendedParts::Kind::kFinite;
    parts.negative = f.negative;
    parts.significand = kLeadingBit | (f.fraction << kDroppedBits);
    parts.exponent = f.exponent - kBias;
    return Extended::Pack(parts);
  }

  // The value as a double, which holds every Real6 exactly (for drawing, not arithmetic).
  double ToDouble() const {
    const Fields f = ToFields();
    if (f.exponent == 0) return 0.0;
    const double magnitude =
        std::ldexp(static_cast<double>(kLeadingBit >> kDroppedBits | f.fraction),
                   f.exponent - kBias - kFractionBits);
    return f.negative ? -magnitude : magnitude;
  }

  constexpr bool IsZero() const { return bytes_[0] == 0; }

  friend constexpr bool operator==(const Real6&, const Real6&) = default;

 private:
  static constexpr int kMinExponent = -128;  // of the smallest stored magnitude, 2^-128
  static constexpr int kMaxExponent = 126;   // 2^127 and above overflow
  static constexpr int kKeptBits = 40;       // the leading bit and the 39-bit fraction
  static constexpr std::uint64_t kFractionMask = (std::uint64_t{1} << kFractionBits) - 1;
  static constexpr std::uint64_t kLeadingBit = std::uint64_t{1} << 63;
  static constexpr int kDroppedBits = 63 - kFractionBits;  // of the 64-bit significand

  // Store's rule on a value taken apart.
  static Real6 StoreParts(const ExtendedParts& e) {
    switch (e.kind) {
      case ExtendedParts::Kind::kNaN:  // an invalid operation on the way here
        FailToStore(FloatingPointError::Kind::InvalidOperation);
      case ExtendedParts::Kind::kInfinity:  // an overflow on the way here
        FailToStore(FloatingPointError::Kind::Overflow);
      case ExtendedParts::Kind::kZero:
        return Real6{};
      case ExtendedParts::Kind::kFinite:
        break;
    }
    int exponent = e.exponent;
    // Subnormals lie far below 2^-128 too. The test comes before any rounding.
    if (exponent < kMinExponent) return Real6{};

    // Only the 41st bit is looked at, so an exact half rounds away from zero.
    std::uint64_t kept = e.significand >> kDroppedBits;
    if ((e.significand >> (kDroppedBits - 1)) & 1U) ++kept;
    if (kept == (std::uint64_t{1} << kKeptBits)) {  // the rounding carried into a new leading bit
      kept >>= 1;
      ++exponent;
    }
    if (exponent > kMaxExponent) FailToStore(FloatingPointError::Kind::Overflow);
    return FromFields(
        Fields{e.negative, static_cast<std::uint8_t>(exponent + kBias), kept & kFractionMask});
  }

  // Out of line, so that the rare throw stays out of every inlined Store.
  [[noreturn]] static void FailToStore(FloatingPointError::Kind kind);

  Bytes bytes_{};
};

}  // namespace koberlin::inline KOBERLIN_ARITHMETIC
