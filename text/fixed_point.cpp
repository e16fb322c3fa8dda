#include "text/fixed_point.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>

#include "text/significant_digits.h"

namespace koberlin {
namespace {

constexpr int kMaxDecimals = 18;
constexpr int kScientificFrom = 36;  // decimal exponent of 1e36

std::string ToDecimal(std::uint64_t n) {
  std::array<char, 20> buffer{};
  const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), n).ptr;
  return std::string(buffer.data(), end);
}

std::uint64_t PowerOfTen(int n) {
  std::uint64_t power = 1;
  for (int i = 0; i < n; ++i) power *= 10;
  return power;
}

std::string ScientificText(bool negative, SignificantDigits d) {
  const std::string digits = ToDecimal(d.digits);
  std::string text(1, negative ? '-' : ' ');
  text += digits[0];
  text += '.';
  text.append(digits, 1);
  // Only magnitudes of 1e36 and more are written this way, so the exponent is positive.
  text += "E+0000";
  for (int e = d.exponent, i = 1; e > 0 && i <= 4; e /= 10, ++i) {
    text[text.size() - static_cast<std::size_t>(i)] = static_cast<char>('0' + e % 10);
  }
  return text;
}

}  // namespace

std::string FixedPointText(long double x, int decimals) {
  const int places = std::clamp(decimals, 0, kMaxDecimals);
  const bool negative = x < 0.0L;
  const SignificantDigits d = EighteenDigits(x);
  if (d.exponent >= kScientificFrom) return ScientificText(negative, d);

  // The digits of |x| × 10^places as an integer: the 18 digits cut after the last place
  // shown, rounded up when the first digit cut is 5 or more, or followed by zeros when the
  // places reach beyond them.
  std::string text;
  const int cut = 17 - d.exponent - places;
  if (cut <= 0) {
    text = ToDecimal(d.digits).append(static_cast<std::size_t>(-cut), '0');
  } else if (cut <= 18) {
    const std::uint64_t unit = PowerOfTen(cut);
    text = ToDecimal(d.digits / unit + (d.digits % unit >= unit / 2 ? 1 : 0));
  } else {
    text = "0";  // even the first digit cut is one of the zeros in front of the 18
  }

  const auto width = static_cast<std::size_t>(places) + 1;
  if (text.size() < width) text.insert(0, width - text.size(), '0');
  if (places > 0) text.insert(text.size() - static_cast<std::size_t>(places), 1, '.');
  if (negative) text.insert(0, 1, '-');
  return text;
}

}  // namespace koberlin
