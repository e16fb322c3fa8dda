#include "text/fixed_point.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>

#include "text/significant_digits.h"

namespace koberlin::inline KOBERLIN_ARITHMETIC {
namespace {

__extension__ using Uint128 = unsigned __int128;

constexpr int kMaxDecimals = 18;
constexpr int kScientificFrom = 36;  // decimal exponent of 1e36
constexpr std::uint64_t kTenTo17 = 100'000'000'000'000'000;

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

// The scaled integer of FixedPointText without the 18 digits: m × 2^e × 10^places is an
// exact 128-bit product shifted by -e, and rounding it half up once gives what rounding to
// 18 digits and then half up gives, except where the 18-digit rounding lifts a fraction
// just below a half onto it. That gap is at most half a unit of the 18th digit, below
// 2^-57 of the value, and those values are left to the digits, as is any value of 10^17
// or more, where the 18th digit falls at or above the last place shown. Empty then.
std::optional<std::uint64_t> DirectlyRounded(std::uint64_t m, int e, int places) {
  const int shift = -e;
  if (shift < 1 || shift > 127) return std::nullopt;
  const Uint128 product = Uint128{m} * kCuts[static_cast<std::size_t>(places)];  // < 2^124
  const Uint128 integer = product >> shift;
  if (integer >= kTenTo17) return std::nullopt;
  const Uint128 fraction = product & ((Uint128{1} << shift) - 1);
  const Uint128 half = Uint128{1} << (shift - 1);
  if (fraction >= half) return static_cast<std::uint64_t>(integer) + 1;
  if (half - fraction <= (product >> 57) + 1) return std::nullopt;
  return static_cast<std::uint64_t>(integer);
}

// "00" to "99", so that the integer digits are split off two at a time.
constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (std::size_t n = 0; n < 100; ++n) {
    pairs[2 * n] = static_cast<char>('0' + n / 10);
    pairs[2 * n + 1] = static_cast<char>('0' + n % 10);
  }
  return pairs;
}();

// The digits of n written back from `end`, none for 0; returns where they begin.
char* PutDigits(std::uint64_t n, char* end) {
  for (; n >= 100; n /= 100) {
    end -= 2;
    std::memcpy(end, &kDigitPairs[2 * (n % 100)], 2);
  }
  if (n >= 10) {
    end -= 2;
    std::memcpy(end, &kDigitPairs[2 * n], 2);
  } else if (n > 0) {
    *--end = static_cast<char>('0' + n);
  }
  return end;
}

// scaled followed by `zeros` zeros, with the point before the last `places` digits,
// written from the last digit back: the fraction digit by digit (zeros in front where
// the digits run out), then the integer part, "0" when it has no digits.
std::string_view FixedText(bool negative, std::uint64_t scaled, std::size_t zeros, int places,
                           FixedPointBuffer& buffer) {
  char* const end = buffer.data() + buffer.size();
  char* begin = end;
  for (int i = 0; i < places; ++i) {
    if (zeros > 0) {
      --zeros;
      *--begin = '0';
    } else {
      *--begin = static_cast<char>('0' + scaled % 10);
      scaled /= 10;
    }
  }
  if (places > 0) *--begin = '.';
  char* const point = begin;
  begin -= zeros;
  std::fill(begin, begin + zeros, '0');
  begin = PutDigits(scaled, begin);
  if (begin == point) *--begin = '0';
  if (negative) *--begin = '-';
  return {begin, static_cast<std::size_t>(end - begin)};
}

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
  const ExtendedParts parts = x.Unpack();
  const bool finite = parts.kind == ExtendedParts::Kind::kFinite;
  const bool negative = parts.negative && parts.kind != ExtendedParts::Kind::kZero;
  if (finite) {
    if (const auto scaled = DirectlyRounded(parts.significand, parts.exponent - 63, places)) {
      return FixedText(negative, *scaled, 0, places, buffer);
    }
  }
  const SignificantDigits d =
      finite ? EighteenDigits(parts.significand, parts.exponent - 63) : SignificantDigits{0, 0};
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
  return FixedText(negative, scaled, trailing_zeros, places, buffer);
}

}  // namespace koberlin::inline KOBERLIN_ARITHMETIC
