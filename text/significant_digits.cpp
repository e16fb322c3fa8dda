#include "text/significant_digits.h"

#include <bit>

#include "text/powers_of_ten.h"

namespace koberlin::inline KOBERLIN_ARITHMETIC {
namespace {

__extension__ using Uint128 = unsigned __int128;

constexpr std::uint64_t kTenTo17 = kIntegerPowersOfTen[17];
constexpr std::uint64_t kTenTo18 = kIntegerPowersOfTen[18];

// Beyond these binary exponents the decimal exponent leaves the table anyway; within them
// floor(b × log10 2) = floor(b × 78913 / 2^18).
constexpr int kFastBinaryExponents = 250;

enum class Rounding { kDown, kUp, kUndecided };

struct Scaled {
  // The floor of the computed product; one below the exact floor only when the cut power
  // hid a carry out of a fraction near 1, which rounds up to the same result.
  std::uint64_t integer;
  Rounding rounding;
};

// m × 2^e × 10^n for a normalised m (leading bit set) whose result lies in [10^17, 10^19):
// the 192-bit product with the cut power lies at most m < 2^64 units of its last bit below
// the exact one, which decides the rounding unless the fraction lies within that of a half.
Scaled ScaleByPowerOfTen(std::uint64_t m, int e, int n) {
  const DecimalPower& p = DecimalPowerOf(n);
  const Uint128 low_product = Uint128{m} * p.low;
  const Uint128 top = Uint128{m} * p.high + (low_product >> 64);  // bits 64 to 191
  const auto bottom = static_cast<std::uint64_t>(low_product);    // bits 0 to 63
  // m × p lies in [2^190, 2^192), the result in [2^56, 2^64): the point falls 63 to 71
  // bits into `top`.
  const int point = -(e + p.exponent) - 64;
  const Uint128 fraction = top & ((Uint128{1} << point) - 1);
  const Uint128 half = Uint128{1} << (point - 1);
  const auto integer = static_cast<std::uint64_t>(top >> point);
  // In units of the last bit of `top`, the exact fraction is fraction + (bottom + error) /
  // 2^64 with bottom and error each below 2^64: at least `fraction`, below fraction + 2.
  if (fraction > half || (fraction == half && bottom != 0)) return {integer, Rounding::kUp};
  if (fraction + 1 < half) return {integer, Rounding::kDown};
  if (!p.exact) return {integer, Rounding::kUndecided};
  const bool tie = fraction == half;  // bottom is 0 here
  return {integer, tie && integer % 2 == 1 ? Rounding::kUp : Rounding::kDown};
}

}  // namespace

SignificantDigits EighteenDigits(std::uint64_t significand, int exponent) {
  if (significand == 0) return {0, 0};
  const int lead = std::countl_zero(significand);
  const std::uint64_t m = significand << lead;
  const int e = exponent - lead;
  const int binary = e + 63;  // the value lies in [2^binary, 2^(binary + 1))
  if (binary < -kFastBinaryExponents || binary > kFastBinaryExponents) {
    return ExactEighteenDigits(significand, exponent);
  }
  // The decimal exponent is this or one more.
  int decimal = (binary * 78913) >> 18;
  if (17 - decimal > kMaxDecimalPower || 16 - decimal < kMinDecimalPower) {
    return ExactEighteenDigits(significand, exponent);
  }
  Scaled s = ScaleByPowerOfTen(m, e, 17 - decimal);
  if (s.integer >= kTenTo18) s = ScaleByPowerOfTen(m, e, 17 - ++decimal);
  if (s.rounding == Rounding::kUndecided) return ExactEighteenDigits(significand, exponent);

  SignificantDigits d{s.integer + (s.rounding == Rounding::kUp ? 1 : 0), decimal};
  if (d.digits == kTenTo18) {  // 999...9.5 rounded up a place
    d.digits = kTenTo17;
    ++d.exponent;
  }
  return d;
}

}  // namespace koberlin::inline KOBERLIN_ARITHMETIC
