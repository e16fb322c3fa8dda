#include "text/significant_digits.h"

#include <array>
#include <cmath>

namespace koberlin {
namespace {

// 10^27 = 5^27 × 2^27 and 5^27 < 2^64, so every power up to it is an exact long double.
constexpr int kExactPowers = 27;
constexpr std::array<long double, kExactPowers + 1> kPowersOfTen = [] {
  std::array<long double, kExactPowers + 1> powers{};
  powers[0] = 1.0L;
  for (std::size_t n = 1; n < powers.size(); ++n) powers[n] = powers[n - 1] * 10.0L;
  return powers;
}();

constexpr long double kLowest18 = 1e17L;
constexpr long double kBeyond18 = 1e18L;
constexpr std::uint64_t kTenTo18 = 1'000'000'000'000'000'000;

// x × 10^n, rounding once per exact power used.
long double ScaleByPowerOfTen(long double x, int n) {
  for (; n > kExactPowers; n -= kExactPowers) x *= kPowersOfTen[kExactPowers];
  for (; n < -kExactPowers; n += kExactPowers) x /= kPowersOfTen[kExactPowers];
  const auto power = kPowersOfTen[static_cast<std::size_t>(std::abs(n))];
  return n >= 0 ? x * power : x / power;
}

}  // namespace

SignificantDigits EighteenDigits(long double x) {
  x = std::fabs(x);
  if (x == 0.0L) return {0, 0};

  // floor(log2|x| × log10 2) is the decimal exponent or one below it.
  constexpr long double kLog10Of2 = 0.301029995663981195214L;
  int exponent = static_cast<int>(std::floor(static_cast<long double>(std::ilogb(x)) * kLog10Of2));
  long double scaled = ScaleByPowerOfTen(x, 17 - exponent);
  if (scaled >= kBeyond18) {
    scaled = ScaleByPowerOfTen(x, 17 - ++exponent);
  } else if (scaled < kLowest18) {  // only by a rounding error at an exact power of ten
    scaled = ScaleByPowerOfTen(x, 17 - --exponent);
  }

  auto digits = static_cast<std::uint64_t>(std::llrint(scaled));
  if (digits == kTenTo18) {  // 999...9.5 rounded up a place
    digits /= 10;
    ++exponent;
  }
  return {digits, exponent};
}

}  // namespace koberlin
