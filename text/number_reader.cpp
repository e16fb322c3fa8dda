#include "text/number_reader.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <system_error>

#include "text/char_classes.h"
#include "text/powers_of_ten.h"

namespace koberlin {
namespace {

using text_class::IsDigit;

constexpr int kExponentLimit = 4998;
// Large enough to fail the range test, small enough that another digit cannot overflow.
constexpr int kExponentCap = 100000;
// 19 digits stay below 2^64, which a long double holds exactly.
constexpr int kFastDigits = 19;

int HexValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Reads the digits of an exponent in the given base from text[i] on; false when there
// are none.
bool ReadExponentDigits(std::string_view text, std::size_t& i, int base, int& value) {
  const std::size_t first = i;
  for (; i < text.size(); ++i) {
    const int digit = base == 16 ? HexValue(text[i]) : (IsDigit(text[i]) ? text[i] - '0' : -1);
    if (digit < 0) break;
    value = std::min(value * base + digit, kExponentCap);
  }
  return i > first;
}

}  // namespace

std::optional<long double> ReadNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

  // The mantissa, noting where its first non-zero digit stands so that a value out of the
  // extended range can be told apart as too large or too small, and its digits as one
  // integer while they fit.
  const std::size_t mantissa_begin = i;
  long long integer_digits = 0;
  long long digits_before_lead = -1;  // of the first non-zero digit, counted from the left
  long long digit_count = 0;
  std::uint64_t significand = 0;
  int significant_digits = 0;
  bool point = false;
  for (; i < text.size(); ++i) {
    if (text[i] == '.' && !point) {
      point = true;
      continue;
    }
    if (!IsDigit(text[i])) break;
    if (text[i] != '0' && digits_before_lead < 0) digits_before_lead = digit_count;
    if (digits_before_lead >= 0 && ++significant_digits <= kFastDigits) {
      significand = significand * 10 + static_cast<std::uint64_t>(text[i] - '0');
    }
    ++digit_count;
    if (!point) ++integer_digits;
  }
  if (digit_count == 0 && !point) return std::nullopt;
  const std::size_t mantissa_end = i;

  int exponent = 0;
  bool hex_exponent = false;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool negative_exponent = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative_exponent = text[i++] == '-';
    hex_exponent = i < text.size() && text[i] == '$';
    if (hex_exponent) ++i;
    if (!ReadExponentDigits(text, i, hex_exponent ? 16 : 10, exponent)) return std::nullopt;
    if (exponent > kExponentLimit) return std::nullopt;
    if (negative_exponent) exponent = -exponent;
  }
  if (i != text.size()) return std::nullopt;
  if (digits_before_lead < 0) return 0.0L;

  // Up to 19 digits and 10^±27 are both exact, so one multiplication or division rounds
  // correctly, as from_chars would, and much faster.
  const long long scale = exponent - (digit_count - integer_digits);
  if (significant_digits <= kFastDigits && std::abs(scale) <= kExactPowersOfTen) {
    const long double power = kPowersOfTen[static_cast<std::size_t>(std::abs(scale))];
    const long double value = scale >= 0 ? significand * power : significand / power;
    return negative ? -value : value;
  }

  // from_chars is locale-free and rounds correctly too. It takes the text as written, except
  // that a "$" exponent is rewritten in decimal.
  std::string rewritten;
  std::string_view number = text.substr(mantissa_begin);
  if (hex_exponent) {
    rewritten.assign(text.substr(mantissa_begin, mantissa_end - mantissa_begin));
    rewritten += 'e';
    rewritten += std::to_string(exponent);
    number = rewritten;
  }
  long double value = 0.0L;
  const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    // from_chars does not say which way the value left the range; the place of the
    // leading digit does. Below the smallest extended magnitude it stores as 0 anyway.
    const long long lead_place = integer_digits - 1 - digits_before_lead + exponent;
    if (lead_place > 0) return std::nullopt;
    return 0.0L;
  }
  return negative ? -value : value;
}

}  // namespace koberlin
