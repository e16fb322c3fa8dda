#pragma once
// An extended value taken apart exactly, the one meeting point of every representation of
// the arithmetic: the x87 register format, MPFR's numbers and the six bytes of a Real6 are
// all read and written through it.

#include <cstdint>

namespace koberlin {

struct ExtendedParts {
  enum class Kind : std::uint8_t { kZero, kFinite, kInfinity, kNaN };

  Kind kind = Kind::kZero;
  bool negative = false;
  // For kFinite: |value| = significand × 2^(exponent − 63), with bit 63 of the significand
  // set, so |value| lies in [2^exponent, 2^(exponent + 1)). Subnormal values are given the
  // same way, normalised, with an exponent below -16382.
  std::uint64_t significand = 0;
  int exponent = 0;

  friend constexpr bool operator==(const ExtendedParts&, const ExtendedParts&) = default;
};

// The x87 extended format's range: normal exponents -16382 to 16383, subnormals down to
// 2^-16445.
inline constexpr int kExtendedMinNormalExponent = -16382;
inline constexpr int kExtendedMaxExponent = 16383;
inline constexpr int kExtendedMinSubnormalExponent = -16445;

// The functions of the definition that are not exact operations of the hardware.
enum class Transcendental : std::uint8_t { kLn, kExp, kAtan, kSin, kCos };

}  // namespace koberlin
