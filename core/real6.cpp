#include "core/real6.h"

#include "core/float_error.h"

namespace koberlin::inline KOBERLIN_ARITHMETIC {
namespace {

constexpr int kMinExponent = -128;  // of the smallest stored magnitude, 2^-128
constexpr int kMaxExponent = 126;   // 2^127 and above overflow
constexpr int kKeptBits = 40;       // the leading bit and the 39-bit fraction

}  // namespace

Real6 Real6::Store(const Extended& x) {
  const ExtendedParts e = x.Unpack();
  switch (e.kind) {
    case ExtendedParts::Kind::kNaN:  // an invalid operation on the way here
      throw FloatingPointError(FloatingPointError::Kind::InvalidOperation);
    case ExtendedParts::Kind::kInfinity:  // an overflow on the way here
      throw FloatingPointError(FloatingPointError::Kind::Overflow);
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
  if (exponent > kMaxExponent) throw FloatingPointError(FloatingPointError::Kind::Overflow);
  return FromFields(
      Fields{e.negative, static_cast<std::uint8_t>(exponent + kBias), kept & kFractionMask});
}

}  // namespace koberlin::inline KOBERLIN_ARITHMETIC
