#include "text/fixed_point.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>
#include <type_traits>
#include <utility>

#include "core/expects.h"
#include "text/digit_pairs.h"
#include "text/powers_of_ten.h"
#include "text/significant_digits.h"

namespace koberlin::inline KOBERLIN_ARITHMETIC {
namespace {

__extension__ using Uint128 = unsigned __int128;

constexpr int kMaxDecimals = 18;
constexpr int kScientificFrom = 36;  // decimal exponent of 1e36
// The 18 digits are cut after 0 to 18 of them, by powers of ten looked up rather than
// multiplied out.
constexpr std::size_t kCutCount = 19;

// The 18 digits cut after `Cut` of them from the end, rounded half up. One function per
// cut, so that each divides by a constant, which compiles to a multiplication rather than
// the slow divide instruction a looked-up divisor needs.
template <std::size_t Cut>
std::uint64_t RoundedCut(std::uint64_t digits) {
  constexpr std::uint64_t unit = kIntegerPowersOfTen[Cut];
  return digits / unit + (digits % unit >= unit / 2 ? 1 : 0);
}

constexpr auto kRoundedCuts = []<std::size_t... Cut>(std::index_sequence<Cut...>) {
  return std::array{&RoundedCut<Cut>...};
}
(std::make_index_sequence<kCutCount>());

// The scaled integer of FixedPointText without the 18 digits: m × 2^e × 10^places is an
// exact 128-bit product, and rounding it half up once gives what rounding to 18 digits and
// then half up gives, except where the 18-digit rounding lifts a fraction just below a
// half onto it. That gap is at most half a unit of the 18th digit, below 2^-57 of the
// value; such values are left to the digits, as is any of 10^17 or more, where the 18th
// digit falls at or above the last place shown. Empty then.
template <typename Places>
std::optional<std::uint64_t> DirectlyRounded(std::uint64_t m, int e, Places places) {
  const std::uint64_t power = kIntegerPowersOfTen[static_cast<std::size_t>(int{places})];
  // A shift below bit_width(power) means a scaled value of 2^63 or more, far beyond 10^17,
  // whose product would not fit once shifted into place; from 192 on all of it is cut off.
  const int shift = -e;
  if (shift < static_cast<int>(std::bit_width(power)) || shift >= 192) return std::nullopt;
  const Uint128 product = Uint128{m} * power;  // below 2^124
  // The value × 2^64 cut to an integer: the integer part above, the fraction's first 64
  // bits below, any further bits dropped.
  const Uint128 fixed = shift <= 64 ? product << (64 - shift) : product >> (shift - 64);
  const auto integer = static_cast<std::uint64_t>(fixed >> 64);
  const auto fraction = static_cast<std::uint64_t>(fixed);
  if (integer >= kIntegerPowersOfTen[17]) return std::nullopt;
  constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
  if (fraction >= kHalf) return integer + 1;
  // In units of 2^-64, the value is below (integer + 1) × 2^64 and the gap to the half at
  // least kHalf - fraction - 1, a whole number, so a gap below 2^-57 of the value has
  // kHalf - fraction <= (integer + 1) × 2^7.
  if (kHalf - fraction <= (integer + 1) << 7) return std::nullopt;
  return integer;
}

// |x| × 10^places in digits: `integer` followed by `zeros` zeros, the point, and
// `fraction` in exactly `places` digits.
struct Fixed {
  std::uint64_t integer;
  std::size_t zeros;
  std::uint64_t fraction;
};

template <typename Places>
Fixed Split(std::uint64_t scaled, Places places) {
  const std::uint64_t power = kIntegerPowersOfTen[static_cast<std::size_t>(int{places})];
  return {scaled / power, 0, scaled % power};
}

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

// The text of f: written from the last digit back, two at a time, with "0" in front of the
// point when there is no integer digit.
template <typename Places>
std::string_view FixedText(bool negative, Fixed f, Places places, FixedPointBuffer& buffer) {
  char* const end = buffer.data() + buffer.size();
  char* begin = end;
  int left = places;
  for (; left >= 2; left -= 2, f.fraction /= 100) {
    begin -= 2;
    std::memcpy(begin, &kDigitPairs[2 * (f.fraction % 100)], 2);
  }
  if (left == 1) *--begin = static_cast<char>('0' + f.fraction);
  if (places > 0) *--begin = '.';
  char* const point = begin;
  for (std::size_t i = 0; i < f.zeros; ++i) *--begin = '0';
  begin = PutDigits(f.integer, begin);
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

// The text by way of the 18 digits, for the values DirectlyRounded leaves; m × 2^e is
// |x|, with m = 0 for zero.
std::string_view DigitsText(std::uint64_t m, int e, bool negative, int places,
                            FixedPointBuffer& buffer) {
  const SignificantDigits d = EighteenDigits(m, e);
  if (d.exponent >= kScientificFrom) return ScientificText(negative, d, buffer);
  // The 18 digits cut after the last place shown, rounded up when the first digit cut is
  // 5 or more; 0 when even the first digit cut is one of the zeros in front of the 18; or
  // followed by zeros when the places reach beyond them.
  const int cut = 17 - d.exponent - places;
  Fixed f{0, 0, 0};
  if (cut > 0 && cut <= 18) {
    f = Split(kRoundedCuts[static_cast<std::size_t>(cut)](d.digits), places);
  } else if (cut <= 0) {
    const auto zeros = static_cast<std::size_t>(-cut);
    const auto fraction_zeros = std::min(zeros, static_cast<std::size_t>(places));
    const std::uint64_t power =
        kIntegerPowersOfTen[static_cast<std::size_t>(places) - fraction_zeros];
    f = {d.digits / power, zeros - fraction_zeros,
         d.digits % power * kIntegerPowersOfTen[fraction_zeros]};
  }
  return FixedText(negative, f, places, buffer);
}

template <typename Places>
std::string_view Text(const Extended& x, Places places, FixedPointBuffer& buffer) {
  const ExtendedParts parts = x.Unpack();
  const bool finite = parts.kind == ExtendedParts::Kind::kFinite;
  const bool negative = parts.negative && parts.kind != ExtendedParts::Kind::kZero;
  const std::uint64_t m = finite ? parts.significand : 0;
  const int e = parts.exponent - 63;
  if (finite) {
    if (const auto scaled = DirectlyRounded(m, e, places)) {
      return FixedText(negative, Split(*scaled, places), places, buffer);
    }
  }
  return DigitsText(m, e, negative, places, buffer);
}

}  // namespace

std::string_view FixedPointText(const Extended& x, int decimals, FixedPointBuffer& buffer) {
  KOBERLIN_EXPECTS(x.Unpack().kind != ExtendedParts::Kind::kInfinity &&
                   x.Unpack().kind != ExtendedParts::Kind::kNaN);
  // Three places, which every caller asks for, have their own instance, in which the
  // powers of ten are constants and the divisions by them multiplications.
  if (decimals == 3) return Text(x, std::integral_constant<int, 3>{}, buffer);
  return Text(x, std::clamp(decimals, 0, kMaxDecimals), buffer);
}

}  // namespace koberlin::inline KOBERLIN_ARITHMETIC
