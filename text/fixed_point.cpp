#include "text/fixed_point.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <utility>

#include "text/significant_digits.h"

namespace koberlin::inline KOBERLIN_ARITHMETIC {
namespace {

constexpr int kMaxDecimals = 18;
constexpr int kScientificFrom = 36;  // decimal exponent of 1e36

// 10^0 to 10^18: every cut of the 18 digits, looked up rather than multiplied out.
constexpr std::array<std::uint64_t, 19> kCuts = [] {
  std::array<std::uint64_t, 19> powers{};
  powers[0] = 1;
  for (std::size_t n = 1; n < powers.size(); ++n) powers[n] = powers[n - 1] * 10;
  return powers;
}();

// The 18 digits cut after `Cut` of them from the end, rounded half up. One function per
// cut, so that each divides by a constant, which compiles to a multiplication rather than
// the slow divide instruction a looked-up divisor needs.
template <std::size_t Cut>
std::uint64_t RoundedCut(std::uint64_t digits) {
  constexpr std::uint64_t unit = kCuts[Cut];
  return digits / unit + (digits % unit >= unit / 2 ? 1 : 0);
}

constexpr auto kRoundedCuts = []<std::size_t... Cut>(std::index_sequence<Cut...>) {
  return std::array{&RoundedCut<Cut>...};
}
(std::make_index_sequence<kCuts.size()>());

std::string_view ScientificText(bool negative, SignificantDigits d, FixedPointBuffer& buffer) {
  std::array<char, 18> digits{};  // d.digits has exactly 18
  std::to_chars(digits.data(), digits.data() + digits.size(), d.digits);
  char* out = buffer.data();
  *out++ = negative ? '-' : ' ';
  *out++ = digits[0];
  *out++ = '.';
  out = std::copy(digits.begin() + 1, digits.end(), out);
  // Only magnitudes of 1e36 and more are written this way, so the exponent is positive,
  // and no extended value reaches 1e10000.
  *out++ = 'E';
  *out++ = '+';
  for (int place = 1000; place > 0; place /= 10) {
    *out++ = static_cast<char>('0' + d.exponent / place % 10);
  }
  return {buffer.data(), static_cast<std::size_t>(out - buffer.data())};
}

}  // namespace

std::string_view FixedPointText(const Extended& x, int decimals, FixedPointBuffer& buffer) {
  const int places = std::clamp(decimals, 0, kMaxDecimals);
  const bool negative = x < 0;
  const ExtendedParts parts = x.Unpack();
  const SignificantDigits d = parts.kind == ExtendedParts::Kind::kFinite
                                  ? EighteenDigits(parts.significand, parts.exponent - 63)
                                  : SignificantDigits{0, 0};
  if (d.exponent >= kScientificFrom) return ScientificText(negative, d, buffer);

  // The digits of |x| × 10^places as an integer: the 18 digits cut after the last place
  // shown, rounded up when the first digit cut is 5 or more, or followed by zeros when the
  // places reach beyond them; 0 when even the first digit cut is one of the zeros in front
  // of the 18.
  std::uint64_t scaled = 0;
  std::size_t trailing_zeros = 0;
  const int cut = 17 - d.exponent - places;
  if (cut <= 0) {
    scaled = d.digits;
    trailing_zeros = static_cast<std::size_t>(-cut);
  } else if (cut <= 18) {
    scaled = kRoundedCuts[static_cast<std::size_t>(cut)](d.digits);
  }

  // Written from the last digit back, so that each digit lands in its place as it is split
  // off: the point goes in once the `places` digits of the fraction are down, and zeros are
  // put in front until there is an integer digit.
  const auto fraction = static_cast<std::size_t>(places);
  char* const end = buffer.data() + buffer.size();
  char* begin = end;
  std::size_t count = 0;  // of the digits written
  const auto put = [&](char digit) {
    if (count++ == fraction && fraction > 0) *--begin = '.';
    *--begin = digit;
  };
  for (std::size_t i = 0; i < trailing_zeros; ++i) put('0');
  for (; scaled != 0; scaled /= 10) put(static_cast<char>('0' + scaled % 10));
  while (count <= fraction) put('0');
  if (negative) *--begin = '-';
  return {begin, static_cast<std::size_t>(end - begin)};
}

}  // namespace koberlin::inline KOBERLIN_ARITHMETIC
