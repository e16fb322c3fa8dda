#include "text/shortest_decimal.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "text/digit_pairs.h"

namespace koberlin::inline KOBERLIN_ARITHMETIC {
namespace {

// Fourteen digits always fall inside a stored value's rounding interval: it is at least
// three quarters of a unit in the 40th bit wide, more than 10^-13 of the value.
constexpr int kMostDigits = 14;

// digits × 10^exponent.
struct Decimal {
  std::uint64_t digits;
  int exponent;
};

constexpr std::uint64_t PowerOfTen(int n) {
  std::uint64_t p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}

// The significant digits of a scientific text ("d.ddde±x"), trailing zeros dropped, and
// its exponent.
struct Digits {
  std::string_view text;
  int exponent;
};

Digits SplitScientific(const char* first, const char* last, std::string& scratch) {
  scratch.clear();
  const char* p = first;
  for (; p != last && *p != 'e'; ++p) {
    if (*p != '.') scratch += *p;
  }
  int exponent = 0;
  std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), last, exponent);
  std::string_view digits = scratch;
  while (digits.size() > 1 && digits.back() == '0') digits.remove_suffix(1);
  return {digits, exponent};
}

// The value of a positive decimal against a positive double: -1, 0 or 1, exactly.
int Compare(Decimal d, double b) {
  std::array<char, 48> text{};
  const std::size_t length = static_cast<std::size_t>(
      std::to_chars(text.data(), text.data() + 24, d.digits).ptr - text.data());
  text[length] = 'e';
  const char* const end =
      std::to_chars(text.data() + length + 1, text.data() + text.size(), d.exponent).ptr;
  double rounded = 0;
  std::from_chars(text.data(), end, rounded);  // correctly rounded
  // Rounding keeps order, so only a decimal that rounds to b itself needs b's digits.
  if (rounded != b) return rounded < b ? -1 : 1;
  // A double's exact expansion is never longer than this.
  std::array<char, 800> exact{};
  char* const exact_end = std::to_chars(exact.data(), exact.data() + exact.size(), b,
                                        std::chars_format::scientific, 760)
                              .ptr;
  std::string b_scratch;
  const Digits b_digits = SplitScientific(exact.data(), exact_end, b_scratch);
  std::string d_text = std::to_string(d.digits);
  const int d_exponent = d.exponent + static_cast<int>(d_text.size()) - 1;
  while (d_text.size() > 1 && d_text.back() == '0') d_text.pop_back();
  if (d_exponent != b_digits.exponent) return d_exponent < b_digits.exponent ? -1 : 1;
  const int order = std::string_view(d_text).compare(b_digits.text);
  return (order > 0) - (order < 0);
}

// The magnitudes that Store rounds to a stored value: [low, high).
struct Bounds {
  double low;
  double high;
  bool Hold(Decimal d) const { return Compare(d, low) >= 0 && Compare(d, high) < 0; }
};

// The n-digit decimal that `bounds` hold nearest to a, if there is one.
std::optional<Decimal> NearestWithin(double a, int n, const Bounds& bounds, std::string& scratch) {
  std::array<char, 40> text{};
  const char* const end =
      std::to_chars(text.data(), text.data() + text.size(), a, std::chars_format::scientific, n - 1)
          .ptr;
  // The digits as they are, trailing zeros and all, so that the unit is 10^(exponent-n+1).
  scratch.clear();
  const char* p = text.data();
  for (; *p != 'e'; ++p) {
    if (*p != '.') scratch += *p;
  }
  int exponent = 0;
  std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, exponent);
  std::uint64_t digits = 0;
  std::from_chars(scratch.data(), scratch.data() + scratch.size(), digits);
  const Decimal nearest{digits, exponent - n + 1};
  const int side = Compare(nearest, a);
  if (bounds.Hold(nearest)) return nearest;
  if (side == 0) return std::nullopt;  // unreachable: a itself is held
  // The n-digit decimal on a's other side.
  Decimal other = nearest;
  if (side < 0) {
    ++other.digits;
  } else if (other.digits == PowerOfTen(n - 1)) {
    other = {PowerOfTen(n) - 1, nearest.exponent - 1};
  } else {
    --other.digits;
  }
  if (bounds.Hold(other)) return other;
  return std::nullopt;
}

// Two digits of v (< 100) at `at`.
void PutPair(std::uint32_t v, char* at) {
  std::memcpy(at, &kDigitPairs[2 * v], 2);
}

// The digits of v, without leading zeros, ending just before `end`; returns the first.
char* PutDigits(std::uint32_t v, char* end) {
  for (; v >= 100; v /= 100) PutPair(v % 100, end -= 2);
  if (v >= 10) {
    PutPair(v, end -= 2);
  } else {
    *--end = static_cast<char>('0' + v);
  }
  return end;
}

// Writes d, whose digits end in no zero (but for 0 itself).
void AppendDecimal(bool negative, Decimal d, std::string& out) {
  // At most kMostDigits digits, the last eight worked out apart from the others when there
  // are more, as two chains of 32-bit arithmetic rather than one of 64-bit.
  constexpr std::uint32_t kTenTo8 = 100'000'000;
  std::array<char, 20> digits;
  char* const digits_end = digits.data() + digits.size();
  char* first = nullptr;
  if (d.digits < kTenTo8) {
    first = PutDigits(static_cast<std::uint32_t>(d.digits), digits_end);
  } else {
    const auto low = static_cast<std::uint32_t>(d.digits % kTenTo8);
    PutPair(low / 1000000, digits_end - 8);
    PutPair(low / 10000 % 100, digits_end - 6);
    PutPair(low / 100 % 100, digits_end - 4);
    PutPair(low % 100, digits_end - 2);
    first = PutDigits(static_cast<std::uint32_t>(d.digits / kTenTo8), digits_end - 8);
  }
  const std::string_view kept(first, static_cast<std::size_t>(digits_end - first));
  const int exponent = d.exponent + static_cast<int>(kept.size()) - 1;
  const auto count = static_cast<int>(kept.size());
  // The whole text, written in place: at most a sign, "0.00", 14 digits, or a sign, 14
  // digits, a point and an exponent of a sign and up to 3 digits.
  constexpr std::size_t kLongest = 24;
  const std::size_t start = out.size();
  out.resize(start + kLongest);
  char* p = out.data() + start;
  const auto put = [&p](std::string_view part) { p = std::copy(part.begin(), part.end(), p); };
  if (negative) *p++ = '-';
  if (exponent >= 0 && exponent < 15) {
    if (count <= exponent + 1) {
      put(kept);
      p = std::fill_n(p, exponent + 1 - count, '0');
    } else {
      put(kept.substr(0, static_cast<std::size_t>(exponent + 1)));
      *p++ = '.';
      put(kept.substr(static_cast<std::size_t>(exponent + 1)));
    }
  } else if (exponent < 0 && exponent >= -3) {
    put("0.");
    p = std::fill_n(p, -exponent - 1, '0');
    put(kept);
  } else {
    *p++ = kept[0];
    if (count > 1) {
      *p++ = '.';
      put(kept.substr(1));
    }
    *p++ = 'e';
    p = std::to_chars(p, out.data() + start + kLongest, exponent).ptr;
  }
  out.resize(static_cast<std::size_t>(p - out.data()));
}

// The shortest decimal by trying digit counts, each candidate weighed against the bounds
// exactly; for any stored magnitude, but slow.
Decimal ShortestByTrying(const Real6::Fields& fields, double a) {
  const double unit = std::ldexp(1.0, fields.exponent - Real6::kBias - Real6::kFractionBits);
  // A midpoint rounds away from zero, so the lower one is held and the upper one is not.
  // Below a power of two the units are half as wide, and below the smallest stored
  // magnitude everything stores as 0.
  Bounds bounds{a - unit / 2, a + unit / 2};
  if (fields.fraction == 0) bounds.low = fields.exponent == 1 ? a : a - unit / 4;

  std::string scratch;
  // A decimal of n digits is one of n + 1 too, so the fewest digits are found by halving.
  Decimal best = *NearestWithin(a, kMostDigits, bounds, scratch);
  int shortest = 1;
  int longest = kMostDigits;
  while (shortest < longest) {
    const int middle = (shortest + longest) / 2;
    if (const std::optional<Decimal> d = NearestWithin(a, middle, bounds, scratch)) {
      best = *d;
      longest = middle;
    } else {
      shortest = middle + 1;
    }
  }
  for (; best.digits % 10 == 0; best.digits /= 10) ++best.exponent;
  return best;
}

__extension__ using Uint128 = unsigned __int128;

// The powers of ten that the fast path scales by.
constexpr int kMostScale = 25;
constexpr std::array<Uint128, kMostScale + 1> kPowersOfTen = [] {
  std::array<Uint128, kMostScale + 1> p{};
  p[0] = 1;
  for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
  return p;
}();

// The same digits in integers alone, for the magnitudes results mostly have (about 1e-11
// to 2^41), or nullopt. With the value 4M / 2^s (M the 40-bit significand) and its bounds
// (4M - 2) / 2^s and (4M + 2) / 2^s, every decimal d / 10^j that Store takes to the value
// has d in [ceil(low 10^j / 2^s), ceil(high 10^j / 2^s) - 1], a range that is cut one
// digit at a time for as long as it holds a multiple of ten, so that the digits chosen
// from it end in no zero; all products stay below 2^126.
std::optional<Decimal> ShortestByIntegers(const Real6::Fields& fields) {
  const int binary = fields.exponent - Real6::kBias;  // the value lies in [2^binary, 2^(binary+1))
  // binary log10(2) rounded down, or one less: 1233/4096 lies just below log10(2) and
  // 1234/4096 just above, and the shift rounds down. So this is the power of ten of the
  // leading digit or up to two less.
  const int leading = (binary * (binary < 0 ? 1234 : 1233)) >> 12;
  int scale = kMostDigits - leading;  // 14 to 16 digits, always enough
  const int shift = Real6::kFractionBits + 2 - binary;
  if (scale > kMostScale || shift < 1) return std::nullopt;
  const std::uint64_t m = (std::uint64_t{1} << Real6::kFractionBits) | fields.fraction;
  // Below a power of two the lower bound is half as far.
  const std::uint64_t low = 4 * m - (fields.fraction == 0 ? 1 : 2);
  const std::uint64_t high = 4 * m + 2;
  const Uint128 round_up = (Uint128{1} << shift) - 1;
  const Uint128 power = kPowersOfTen[static_cast<std::size_t>(scale)];
  auto first = static_cast<std::uint64_t>((low * power + round_up) >> shift);
  auto last = static_cast<std::uint64_t>(((high * power + round_up) >> shift) - 1);
  // Two digits at a step while they can go, then perhaps one more; never past the units,
  // as the powers of ten here are whole.
  while (scale >= 2 && (first + 99) / 100 <= last / 100) {
    first = (first + 99) / 100;
    last /= 100;
    scale -= 2;
  }
  if (scale >= 1 && (first + 9) / 10 <= last / 10) {
    first = (first + 9) / 10;
    last /= 10;
    --scale;
  }
  // Still a multiple of ten in range: the shortest digits need a positive exponent, which
  // the search finds.
  if ((first + 9) / 10 <= last / 10) return std::nullopt;
  // The nearest of the range to the value, an exact tie to the even digit.
  const Uint128 scaled = 4 * m * kPowersOfTen[static_cast<std::size_t>(scale)];
  auto nearest = static_cast<std::uint64_t>(scaled >> shift);
  const Uint128 rest = scaled & round_up;
  const Uint128 half = Uint128{1} << (shift - 1);
  if (rest > half || (rest == half && nearest % 2 != 0)) ++nearest;
  return Decimal{std::clamp(nearest, first, last), -scale};
}

}  // namespace

void AppendShortestDecimal(const Real6& value, std::string& out) {
  if (value.IsZero()) {
    out += '0';
    return;
  }
  const Real6::Fields fields = value.ToFields();
  std::optional<Decimal> shortest = ShortestByIntegers(fields);
  // Every stored value, and every midpoint between two, is a double exactly.
  if (!shortest) shortest = ShortestByTrying(fields, std::abs(value.ToDouble()));
  AppendDecimal(fields.negative, *shortest, out);
}

std::string ShortestDecimal(const Real6& value) {
  std::string out;
  AppendShortestDecimal(value, out);
  return out;
}

}  // namespace koberlin::inline KOBERLIN_ARITHMETIC
