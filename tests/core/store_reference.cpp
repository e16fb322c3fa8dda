#include "tests/core/store_reference.h"

#include <cmath>
#include <cstdint>

namespace koberlin::test {
namespace {

constexpr int kKeptBits = 40;                 // the leading bit and the 39-bit fraction
constexpr int kDroppedBits = 64 - kKeptBits;  // of the extended 64-bit significand
constexpr std::uint64_t kDroppedUnit = std::uint64_t{1} << kDroppedBits;
constexpr std::uint64_t kLeadingBit = std::uint64_t{1} << (kKeptBits - 1);

}  // namespace

std::optional<Real6::Bytes> ReferenceStore(long double x) {
  if (std::isinf(x)) return std::nullopt;
  if (x == 0.0L) return Real6::Bytes{};  // +0 and -0 alike

  // |x| = significand * 2^(exponent - 63) with significand in [2^63, 2^64): frexp
  // normalises extended denormals too, and a 64-bit integer holds the significand exactly.
  int binary_exponent = 0;
  const long double mantissa = std::frexp(std::fabs(x), &binary_exponent);  // in [0.5, 1)
  const auto significand = static_cast<std::uint64_t>(std::ldexp(mantissa, 64));
  int exponent = binary_exponent - 1;  // |x| lies in [2^exponent, 2^(exponent + 1))

  // Below the smallest stored magnitude, judged before any rounding.
  if (exponent < -128) return Real6::Bytes{};

  // The two 40-bit neighbours are kept * 2^24 and (kept + 1) * 2^24 in units of the last
  // extended bit; take the nearer, and the upper one when both are as near.
  std::uint64_t kept = significand / kDroppedUnit;
  const std::uint64_t below = significand % kDroppedUnit;  // distance to the lower one
  const std::uint64_t above = kDroppedUnit - below;        // distance to the upper one
  if (above <= below) ++kept;
  if (kept == 2 * kLeadingBit) {  // 1.11...1 rounded up to 10.00...0
    kept = kLeadingBit;
    ++exponent;
  }
  if (exponent >= 127) return std::nullopt;

  const std::uint64_t fraction = kept - kLeadingBit;
  Real6::Bytes bytes{};
  bytes[0] = static_cast<std::uint8_t>(exponent + 129);
  bytes[1] = static_cast<std::uint8_t>(fraction & 0xFF);
  bytes[2] = static_cast<std::uint8_t>((fraction >> 8) & 0xFF);
  bytes[3] = static_cast<std::uint8_t>((fraction >> 16) & 0xFF);
  bytes[4] = static_cast<std::uint8_t>((fraction >> 24) & 0xFF);
  bytes[5] = static_cast<std::uint8_t>((fraction >> 32) & 0x7F);
  if (std::signbit(x)) bytes[5] = static_cast<std::uint8_t>(bytes[5] | 0x80);
  return bytes;
}

long double ReferenceValue(const Real6::Bytes& bytes) {
  if (bytes[0] == 0) return 0.0L;
  std::uint64_t fraction = bytes[5] & 0x7Fu;
  fraction = fraction * 256 + bytes[4];
  fraction = fraction * 256 + bytes[3];
  fraction = fraction * 256 + bytes[2];
  fraction = fraction * 256 + bytes[1];
  const long double magnitude =
      std::ldexp(static_cast<long double>(kLeadingBit + fraction), bytes[0] - 129 - 39);
  return (bytes[5] & 0x80) != 0 ? -magnitude : magnitude;
}

}  // namespace koberlin::test
