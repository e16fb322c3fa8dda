#include "text/shortest_decimal.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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

void AppendDecimal(bool negative, Decimal d, std::string& out) {
  std::array<char, 24> text{};
  const char* const end = std::to_chars(text.data(), text.data() + text.size(), d.digits).ptr;
  std::string_view digits(text.data(), static_cast<std::size_t>(end - text.data()));
  const int exponent = d.exponent + static_cast<int>(digits.size()) - 1;
  while (digits.size() > 1 && digits.back() == '0') digits.remove_suffix(1);
  const int count = static_cast<int>(digits.size());
  if (negative) out += '-';
  if (exponent >= 0 && exponent < 15) {
    if (count <= exponent + 1) {
      out += digits;
      out.append(static_cast<std::size_t>(exponent + 1 - count), '0');
    } else {
      out += digits.substr(0, static_cast<std::size_t>(exponent + 1));
      out += '.';
      out += digits.substr(static_cast<std::size_t>(exponent + 1));
    }
  } else if (exponent < 0 && exponent >= -6) {
    out += "0.";
    out.append(static_cast<std::size_t>(-exponent - 1), '0');
    out += digits;
  } else {
    out += digits[0];
    if (count > 1) {
      out += '.';
      out += digits.substr(1);
    }
    out += 'e';
    out += std::to_string(exponent);
  }
}

}  // namespace

void AppendShortestDecimal(Real6 value, std::string& out) {
  if (value.IsZero()) {
    out += '0';
    return;
  }
  const Real6::Fields fields = value.ToFields();
  // Every stored value, and every midpoint between two, is a double exactly.
  const double a = std::abs(value.ToDouble());
  const double unit = std::ldexp(1.0, fields.exponent - Real6::kBias - Real6::kFractionBits);
  // A midpoint rounds away from zero, so the lower one is held and the upper one is not.
  // Below a power of two the units are half as wide, and below the smallest stored
  // magnitude everything stores as 0.
  Bounds bounds{a - unit / 2, a + unit / 2};
  if (fields.fraction == 0) bounds.low = fields.exponent == 1 ? a : a - unit / 4;

  std::string scratch;
  // A decimal of n digits is one of n + 1 too, so the fewest digits are found by halving.
  Decimal best{};
  int shortest = 1;
  int longest = kMostDigits;
  best = *NearestWithin(a, kMostDigits, bounds, scratch);
  while (shortest < longest) {
    const int middle = (shortest + longest) / 2;
    if (const std::optional<Decimal> d = NearestWithin(a, middle, bounds, scratch)) {
      best = *d;
      longest = middle;
    } else {
      shortest = middle + 1;
    }
  }
  AppendDecimal(fields.negative, best, out);
}

std::string ShortestDecimal(Real6 value) {
  std::string out;
  AppendShortestDecimal(value, out);
  return out;
}

}  // namespace koberlin::inline KOBERLIN_ARITHMETIC
