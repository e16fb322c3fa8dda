#pragma once
// The MPFR backend of Extended (see extended.h), the reference of the definition: every
// operation goes through MPFR at 64-bit precision with the x87 exponent range emulated
// (mpfr_arithmetic.h). A value is held taken apart (ExtendedParts), so packing and
// unpacking cost nothing and no operation allocates. Included through extended.h only.

#include <bit>
#include <compare>
#include <cstdint>

#include "core/extended_parts.h"

#define KOBERLIN_ARITHMETIC mpfr

namespace koberlin::inline KOBERLIN_ARITHMETIC {

class Extended {
 public:
  constexpr Extended() = default;  // +0
  constexpr Extended(int value)    // NOLINT: every int is exact
      : Extended(value < 0 ? -FromMagnitude(value) : FromMagnitude(value)) {}
  static constexpr Extended FromSignificand(std::uint64_t significand, int exponent) {
    Extended x;
    if (significand == 0) return x;
    const int shift = std::countl_zero(significand);
    x.parts_.kind = ExtendedParts::Kind::kFinite;
    x.parts_.significand = significand << shift;
    x.parts_.exponent = exponent + 63 - shift;
    return x;
  }

  static constexpr Extended Pack(const ExtendedParts& parts) {
    Extended x;
    x.parts_ = parts;
    return x;
  }
  constexpr ExtendedParts Unpack() const { return parts_; }

  friend Extended operator+(Extended a, Extended b);
  friend Extended operator-(Extended a, Extended b);
  friend Extended operator*(Extended a, Extended b);
  friend Extended operator/(Extended a, Extended b);
  friend constexpr Extended operator-(Extended a) {
    a.parts_.negative = !a.parts_.negative;
    return a;
  }
  friend constexpr bool operator==(Extended a, Extended b) {
    return Compare(a, b) == std::partial_ordering::equivalent;
  }
  friend constexpr std::partial_ordering operator<=>(Extended a, Extended b) {
    return Compare(a, b);
  }

 private:
  static constexpr Extended FromMagnitude(int value) {
    const auto magnitude = static_cast<std::uint64_t>(value < 0 ? -static_cast<long long>(value)
                                                                : static_cast<long long>(value));
    return FromSignificand(magnitude, 0);
  }

  // Ordered by sign, then exponent, then significand; the two zeros are equal and a NaN is
  // unordered, as IEEE comparisons have it.
  static constexpr std::partial_ordering Compare(Extended a, Extended b) {
    using Kind = ExtendedParts::Kind;
    const ExtendedParts& x = a.parts_;
    const ExtendedParts& y = b.parts_;
    if (x.kind == Kind::kNaN || y.kind == Kind::kNaN) return std::partial_ordering::unordered;
    const int sx = x.kind == Kind::kZero ? 0 : (x.negative ? -1 : 1);
    const int sy = y.kind == Kind::kZero ? 0 : (y.negative ? -1 : 1);
    if (sx != sy || sx == 0) return sx <=> sy;
    const auto magnitude = MagnitudeOrder(x, y);
    return sx > 0 ? magnitude : 0 <=> magnitude;
  }
  static constexpr std::partial_ordering MagnitudeOrder(const ExtendedParts& x,
                                                        const ExtendedParts& y) {
    using Kind = ExtendedParts::Kind;
    if (x.kind == Kind::kInfinity || y.kind == Kind::kInfinity) {
      return (x.kind == Kind::kInfinity) <=> (y.kind == Kind::kInfinity);
    }
    if (x.exponent != y.exponent) return x.exponent <=> y.exponent;
    return x.significand <=> y.significand;
  }

  ExtendedParts parts_;
};

// Sets MPFR's exponent range to the x87 one for a calculation, and gives the caller's
// range back at the end. Each operation checks the range and sets it for itself where no
// scope did, which costs more.
class ExtendedScope {
 public:
  ExtendedScope();
  ~ExtendedScope();
  ExtendedScope(const ExtendedScope&) = delete;
  ExtendedScope& operator=(const ExtendedScope&) = delete;

 private:
  long saved_emin_;
  long saved_emax_;
};

constexpr Extended Abs(Extended x) {
  ExtendedParts parts = x.Unpack();
  parts.negative = false;
  return Extended::Pack(parts);
}
Extended Sqrt(Extended x);

// Every function is correctly rounded already: the approximation is exact.
inline constexpr bool kApproximationIsExact = true;
Extended Approximate(Transcendental f, Extended x);
inline void ApproximateSineAndCosine(Extended x, Extended& sine, Extended& cosine) {
  sine = Approximate(Transcendental::kSin, x);
  cosine = Approximate(Transcendental::kCos, x);
}

}  // namespace koberlin::inline KOBERLIN_ARITHMETIC
