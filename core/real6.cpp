#include "core/real6.h"

#include <bit>
#include <cstring>

#include "core/float_error.h"

namespace koberlin {
namespace {

// The x87 extended layout: a 64-bit significand with its leading bit explicit, then a
// 16-bit word holding the sign and the exponent biased by 16383.
struct Extended {
  std::uint64_t significand;
  std::uint16_t sign_exponent;
};

constexpr int kExtendedBias = 16383;
constexpr int kReal6Bias = 129;
constexpr int kMinExponent = -128;  // of the smallest stored magnitude, 2^-128
constexpr int kMaxExponent = 126;   // 2^127 and above overflow
constexpr int kDroppedBits = 24;    // 64-bit significand down to 40 bits
// The six bytes read as one little-endian integer: exponent, 39 fraction bits, sign.
constexpr std::uint64_t kFractionMask = (std::uint64_t{1} << 39) - 1;
constexpr std::uint64_t kSignBit = std::uint64_t{1} << 47;
static_assert(std::endian::native == std::endian::little, "the x87 is a little-endian unit");

Extended Unpack(long double x) {
  Extended e{};
  std::memcpy(&e.significand, &x, sizeof e.significand);
  std::memcpy(&e.sign_exponent, reinterpret_cast<const unsigned char*>(&x) + 8,
              sizeof e.sign_exponent);
  return e;
}

}  // namespace

Real6 Real6::Store(long double x) {
  const Extended e = Unpack(x);
  const int biased = e.sign_exponent & 0x7FFF;
  if (biased == 0x7FFF) {  // an infinity overflowed on the way here; a NaN was invalid
    const bool nan = (e.significand << 1) != 0;
    throw FloatingPointError(nan ? FloatingPointError::Kind::InvalidOperation
                                 : FloatingPointError::Kind::Overflow);
  }
  int exponent = biased - kExtendedBias;
  // Zeros and extended denormals have a biased exponent of 0 and lie far below 2^-128.
  if (biased == 0 || exponent < kMinExponent) return Real6{};

  // Only the 41st bit is looked at, so an exact half rounds away from zero.
  std::uint64_t kept = e.significand >> kDroppedBits;
  if ((e.significand >> (kDroppedBits - 1)) & 1U) ++kept;
  if (kept == (std::uint64_t{1} << 40)) {  // the rounding carried into a new leading bit
    kept >>= 1;
    ++exponent;
  }
  if (exponent > kMaxExponent) throw FloatingPointError(FloatingPointError::Kind::Overflow);

  const bool negative = (e.sign_exponent & 0x8000U) != 0;
  const std::uint64_t raw = static_cast<std::uint64_t>(exponent + kReal6Bias) |
                            ((kept & kFractionMask) << 8) | (negative ? kSignBit : 0);
  Real6 r;
  std::memcpy(r.bytes_.data(), &raw, r.bytes_.size());
  return r;
}

}  // namespace koberlin
