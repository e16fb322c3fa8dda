#include "text/significant_digits.h"

#include <cmath>
#include <cstdlib>

#include "text/powers_of_ten.h"

namespace koberlin::inline KOBERLIN_ARITHMETIC {
namespace {

constexpr Extended kLowest18 = Extended::FromSignificand(100'000'000'000'000'000, 0);
constexpr Extended kBeyond18 = Extended::FromSignificand(1'000'000'000'000'000'000, 0);
constexpr std::uint64_t kTenTo18 = 1'000'000'000'000'000'000;

// x × 10^n, rounding once per exact power used.
Extended ScaleByPowerOfTen(Extended x, int n) {
  for (; n > kExactPowersOfTen; n -= kExactPowersOfTen) x = x * kPowersOfTen[kExactPowersOfTen];
  for (; n < -kExactPowersOfTen; n += kExactPowersOfTen) x = x / kPowersOfTen[kExactPowersOfTen];
  const auto power = kPowersOfTen[static_cast<std::size_t>(std::abs(n))];
  return n >= 0 ? x * power : x / power;
}

// A positive value below 2^64 rounded to an integer, ties to even.
std::uint64_t RoundToInteger(Extended x) {
  const ExtendedParts parts = x.Unpack();
  if (parts.kind != ExtendedParts::Kind::kFinite || parts.exponent < -1) return 0;
  const int dropped = 63 - parts.exponent;
  if (dropped <= 0) return parts.significand;
  const std::uint64_t kept = dropped == 64 ? 0 : parts.significand >> dropped;
  const std::uint64_t rest = parts.significand - (dropped == 64 ? 0 : kept << dropped);
  const std::uint64_t half = std::uint64_t{1} << (dropped - 1);
  return kept + ((rest > half || (rest == half && (kept & 1U) != 0)) ? 1 : 0);
}

}  // namespace

SignificantDigits EighteenDigits(Extended x) {
  x = Abs(x);
  const ExtendedParts parts = x.Unpack();
  if (parts.kind == ExtendedParts::Kind::kZero) return {0, 0};

  // floor(log2|x| × log10 2) is the decimal exponent or one below it.
  constexpr double kLog10Of2 = 0.301029995663981195214;
  int exponent = static_cast<int>(std::floor(parts.exponent * kLog10Of2));
  Extended scaled = ScaleByPowerOfTen(x, 17 - exponent);
  if (scaled >= kBeyond18) {
    scaled = ScaleByPowerOfTen(x, 17 - ++exponent);
  } else if (scaled < kLowest18) {  // only by a rounding error at an exact power of ten
    scaled = ScaleByPowerOfTen(x, 17 - --exponent);
  }

  auto digits = RoundToInteger(scaled);
  if (digits == kTenTo18) {  // 999...9.5 rounded up a place
    digits /= 10;
    ++exponent;
  }
  return {digits, exponent};
}

}  // namespace koberlin::inline KOBERLIN_ARITHMETIC
