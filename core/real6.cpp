#include "core/real6.h"

#include <cmath>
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

Extended Unpack(long double x) {
  Extended e{};
  std::memcpy(&e.significand, &x, sizeof e.significand);
  std::memcpy(&e.sign_exponent, reinterpret_cast<const unsigned char*>(&x) + 8,
              sizeof e.sign_exponent);
  return e;
}

long double Pack(Extended e) {
  long double x = 0.0L;
  std::memcpy(&x, &e.significand, sizeof e.significand);
  std::memcpy(reinterpret_cast<unsigned char*>(&x) + 8, &e.sign_exponent, sizeof e.sign_exponent);
  return x;
}

}  // namespace

Real6 Real6::Store(long double x) {
  if (std::isnan(x)) throw FloatingPointError(FloatingPointError::Kind::InvalidOperation);
  if (std::isinf(x)) throw FloatingPointError(FloatingPointError::Kind::Overflow);

  const Extended e = Unpack(x);
  const bool negative = (e.sign_exponent & 0x8000U) != 0;
  int exponent = (e.sign_exponent & 0x7FFF) - kExtendedBias;
  // Zeros and extended denormals have a biased exponent of 0 and lie far below 2^-128.
  if ((e.sign_exponent & 0x7FFF) == 0 || exponent < kMinExponent) return Real6{};

  // Only the 41st bit is looked at, so an exact half rounds away from zero.
  std::uint64_t kept = e.significand >> kDroppedBits;
  if ((e.significand >> (kDroppedBits - 1)) & 1U) ++kept;
  if (kept == (std::uint64_t{1} << 40)) {  // the rounding carried into a new leading bit
    kept >>= 1;
    ++exponent;
  }
  if (exponent > kMaxExponent) throw FloatingPointError(FloatingPointError::Kind::Overflow);

  const std::uint64_t fraction = kept & ((std::uint64_t{1} << 39) - 1);
  Real6 r;
  r.bytes_[0] = static_cast<std::uint8_t>(exponent + kReal6Bias);
  for (std::size_t i = 0; i < 5; ++i)
    r.bytes_[1 + i] = static_cast<std::uint8_t>(fraction >> (8 * i));
  if (negative) r.bytes_[5] = static_cast<std::uint8_t>(r.bytes_[5] | 0x80U);
  return r;
}

long double Real6::Load() const {
  if (bytes_[0] == 0) return 0.0L;
  std::uint64_t fraction = bytes_[5] & 0x7FU;
  for (std::size_t i = 4; i >= 1; --i) fraction = (fraction << 8) | bytes_[i];
  Extended e{};
  e.significand = (std::uint64_t{1} << 63) | (fraction << kDroppedBits);
  e.sign_exponent = static_cast<std::uint16_t>(bytes_[0] - kReal6Bias + kExtendedBias);
  if (bytes_[5] & 0x80U) e.sign_exponent = static_cast<std::uint16_t>(e.sign_exponent | 0x8000U);
  return Pack(e);
}

}  // namespace koberlin
