// ReadNumber as it was before it read through the shared number scan (text/number_scan.h),
// copied unchanged but for its namespace: the reference of number_reader_previous_test.cpp.
#include "tests/text/previous_number_reader.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "text/char_classes.h"
#include "text/powers_of_ten.h"

namespace koberlin::previous {
namespace {

using text_class::IsDigit;

constexpr int kExponentLimit = 4998;
// Large enough to fail the range test, small enough that another digit cannot overflow.
constexpr int kExponentCap = 100000;
// 19 digits stay below 2^64, which an Extended holds exactly.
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

std::optional<Extended> ReadNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

  // The mantissa, noting where its first non-zero digit stands (with none the value is 0),
  // and its digits as one integer while they fit.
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
  if (digits_before_lead < 0) return Extended{};

  // Up to 19 digits and 10^±27 are both exact, so one multiplication or division rounds
  // correctly, and much faster than the general conversion.
  const long long scale = exponent - (digit_count - integer_digits);
  Extended value;
  if (significant_digits <= kFastDigits && std::abs(scale) <= kExactPowersOfTen) {
    const Extended power = kPowersOfTen[static_cast<std::size_t>(std::abs(scale))];
    const Extended digits = Extended::FromSignificand(significand, 0);
    value = scale >= 0 ? digits * power : digits / power;
  } else {
    // Every significant digit, the point left out, with the exponent moved to match.
    std::string digits;
    for (std::size_t k = mantissa_begin; k < mantissa_end; ++k) {
      if (IsDigit(text[k]) && (!digits.empty() || text[k] != '0')) digits += text[k];
    }
    value = DecimalValue(digits, static_cast<long>(scale));
    // Beyond the extended range; below it the value reads as 0.
    if (value.Unpack().kind == ExtendedParts::Kind::kInfinity) return std::nullopt;
  }
  return negative ? -value : value;
}

}  // namespace koberlin::previous
