#pragma once
// The x87 backend of Extended (see extended.h): the hardware's 80-bit long double. Its
// + − × ÷ and square root are correctly rounded once the control word asks for 64-bit
// precision and rounding to nearest, which ExtendedScope makes sure of. The C library's
// logarithm, exponential, arctangent, sine and cosine are not correctly rounded; they serve
// as a fast approximation only (transcendental.h), checked against an error bound.
// Included through extended.h only.

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "core/extended_parts.h"

static_assert(std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::max_exponent == 16384,
              "the x87 backend needs the 80-bit x87 extended long double");
static_assert(std::endian::native == std::endian::little, "the x87 is a little-endian unit");

#define KOBERLIN_ARITHMETIC x87

namespace koberlin::inline KOBERLIN_ARITHMETIC {

class Extended {
 public:
  constexpr Extended() = default;                   // +0
  constexpr Extended(int value) : value_(value) {}  // NOLINT: every int is exact
  static constexpr Extended FromSignificand(std::uint64_t significand, int exponent) {
    long double x = static_cast<long double>(significand);  // exact: 64 bits
    for (; exponent > 0; --exponent) x *= 2.0L;
    for (; exponent < 0; ++exponent) x *= 0.5L;
    return Raw(x);
  }

  static Extended Pack(const ExtendedParts& parts) {
    std::uint64_t significand = parts.significand;
    std::uint16_t sign_exponent = parts.negative ? 0x8000U : 0U;
    switch (parts.kind) {
      case ExtendedParts::Kind::kZero:
        significand = 0;
        break;
      case ExtendedParts::Kind::kInfinity:
        significand = std::uint64_t{1} << 63;
        sign_exponent |= 0x7FFFU;
        break;
      case ExtendedParts::Kind::kNaN:
        significand = std::uint64_t{3} << 62;
        sign_exponent |= 0x7FFFU;
        break;
      case ExtendedParts::Kind::kFinite:
        if (parts.exponent >= kExtendedMinNormalExponent) {
          sign_exponent |= static_cast<std::uint16_t>(parts.exponent + kBias);
        } else {  // a subnormal: biased exponent 0, the significand shifted into place
          significand >>= kExtendedMinNormalExponent - parts.exponent;
        }
        break;
    }
    long double x = 0.0L;
    std::memcpy(&x, &significand, sizeof significand);
    std::memcpy(reinterpret_cast<unsigned char*>(&x) + 8, &sign_exponent, sizeof sign_exponent);
    return Raw(x);
  }

  ExtendedParts Unpack() const {
    std::uint64_t significand = 0;
    std::uint16_t sign_exponent = 0;
    std::memcpy(&significand, &value_, sizeof significand);
    std::memcpy(&sign_exponent, reinterpret_cast<const unsigned char*>(&value_) + 8,
                sizeof sign_exponent);
    ExtendedParts parts;
    parts.negative = (sign_exponent & 0x8000U) != 0;
    const int biased = sign_exponent & 0x7FFF;
    if (biased == 0x7FFF) {
      parts.kind =
          (significand << 1) == 0 ? ExtendedParts::Kind::kInfinity : ExtendedParts::Kind::kNaN;
      // A NaN's sign means nothing (the x87's own NaN is negative, MPFR's is not).
      if (parts.kind == ExtendedParts::Kind::kNaN) parts.negative = false;
    } else if (biased != 0) {  // normal: the leading bit is explicit and set
      parts.kind = ExtendedParts::Kind::kFinite;
      parts.significand = significand;
      parts.exponent = biased - kBias;
    } else if (significand == 0) {
      parts.kind = ExtendedParts::Kind::kZero;
    } else {  // subnormal: normalised here
      parts.kind = ExtendedParts::Kind::kFinite;
      const int shift = std::countl_zero(significand);
      parts.significand = significand << shift;
      parts.exponent = kExtendedMinNormalExponent - shift;
    }
    return parts;
  }

  friend Extended operator+(Extended a, Extended b) { return Raw(a.value_ + b.value_); }
  friend Extended operator-(Extended a, Extended b) { return Raw(a.value_ - b.value_); }
  friend Extended operator*(Extended a, Extended b) { return Raw(a.value_ * b.value_); }
  friend Extended operator/(Extended a, Extended b) { return Raw(a.value_ / b.value_); }
  friend constexpr Extended operator-(Extended a) { return Raw(-a.value_); }
  friend constexpr bool operator==(Extended a, Extended b) { return a.value_ == b.value_; }
  friend constexpr bool operator<(Extended a, Extended b) { return a.value_ < b.value_; }
  friend constexpr bool operator<=(Extended a, Extended b) { return a.value_ <= b.value_; }
  friend constexpr bool operator>(Extended a, Extended b) { return a.value_ > b.value_; }
  friend constexpr bool operator>=(Extended a, Extended b) { return a.value_ >= b.value_; }

  // The hardware value, for the backend's own functions.
  long double Native() const { return value_; }
  static constexpr Extended Raw(long double x) {
    Extended e;
    e.value_ = x;
    return e;
  }

 private:
  static constexpr int kBias = 16383;
  long double value_ = 0.0L;
};

// Sets the x87 control word to 64-bit precision, rounding to nearest and every exception
// masked when the caller (a host program, or a library it loaded) left it otherwise, and
// gives the caller's word back at the end. Scopes nest; only the outermost one acts.
class ExtendedScope {
 public:
  ExtendedScope() {
    __asm__ volatile("fnstcw %0" : "=m"(saved_) : : "memory");
    if ((saved_ & kDefinedBits) != kDefinedValue) Define();
  }
  ~ExtendedScope() {
    if (changed_) Restore();
  }
  ExtendedScope(const ExtendedScope&) = delete;
  ExtendedScope& operator=(const ExtendedScope&) = delete;

 private:
  // Control word bits: the six exception masks (0-5), precision control (8-9, 11 = 64-bit
  // significand) and rounding control (10-11, 00 = to nearest).
  static constexpr std::uint16_t kDefinedBits = 0x0F3F;
  static constexpr std::uint16_t kDefinedValue = 0x033F;

  void Define();
  void Restore();

  std::uint16_t saved_ = 0;
  bool changed_ = false;
};

inline Extended Abs(Extended x) {
  return Extended::Raw(std::fabs(x.Native()));
}

inline Extended Sqrt(Extended x) {
  return Extended::Raw(sqrtl(x.Native()));
}

// The C library's long double function. Measured against MPFR on a million random
// arguments of each function, it is at most one unit in the last place from the correctly
// rounded value (and differs from it in 1 % (atanl) to 15 % (logl) of the calls).
inline constexpr bool kApproximationIsExact = false;
inline Extended Approximate(Transcendental f, Extended x) {
  const long double v = x.Native();
  switch (f) {
    case Transcendental::kLn:
      return Extended::Raw(logl(v));
    case Transcendental::kExp:
      return Extended::Raw(expl(v));
    case Transcendental::kAtan:
      return Extended::Raw(atanl(v));
    case Transcendental::kSin:
      return Extended::Raw(sinl(v));
    case Transcendental::kCos:
      break;
  }
  return Extended::Raw(cosl(v));
}

// One argument reduction for both: a polar value needs the sine and the cosine of the
// same angle, and the reduction is most of the cost of either.
inline void ApproximateSineAndCosine(Extended x, Extended& sine, Extended& cosine) {
  long double s = 0;
  long double c = 0;
  sincosl(x.Native(), &s, &c);
  sine = Extended::Raw(s);
  cosine = Extended::Raw(c);
}

}  // namespace koberlin::inline KOBERLIN_ARITHMETIC
