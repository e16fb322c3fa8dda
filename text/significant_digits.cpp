#include "text/significant_digits.h"

#include <cmath>
#include <cstdlib>

#include "text/powers_of_ten.h"

namespace koberlin {
namespace {

constexpr long double kLowest18 = 1e17L;
constexpr long double kBeyond18 = 1e18L;
constexpr std::uint64_t kTenTo18 = 1'000'000'000'000'000'000;

// x × 10^n, rounding once per exact power used.
long double ScaleByPowerOfTen(long double x, int n) {
  for (; n > kExactPowersOfTen; n -= kExactPowersOfTen) x *= kPowersOfTen[kExactPowersOfTen];
  for (; n < -kExactPowersOfTen; n += kExactPowersOfTen) x /= kPowersOfTen[kExactPowersOfTen];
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
