#pragma once
// The Touchstone field scan as it was before the shared number scan (text/number_scan.h),
// copied unchanged but for its namespace and IsNumberToken made inline: the reference of
// field_scan_previous_test.cpp.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "text/char_classes.h"

namespace koberlin::touchstone::previous {

inline bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// The line without its comment.
inline std::string_view WithoutComment(std::string_view line) {
  return line.substr(0, line.find('!'));
}

// The next field of `rest`, which then starts just behind it; empty when none is left.
inline std::string_view NextField(std::string_view& rest) {
  std::size_t begin = 0;
  while (begin < rest.size() && IsBlank(rest[begin])) ++begin;
  std::size_t end = begin;
  while (end < rest.size() && !IsBlank(rest[end])) ++end;
  const std::string_view field = rest.substr(begin, end - begin);
  rest.remove_prefix(end);
  return field;
}

// Past the digits that text [p, end) starts with.
inline const char* SkipDigits(const char* p, const char* end) {
  // Data rows are mostly digits, so eight bytes are tried at a step where the text has them.
  // XOR '0' leaves a digit byte below 10, and adding 0x76 sets the top bit of a byte of 10
  // or more (one of 0x80 or more has it already). A carry out of a byte comes only from a
  // byte so marked, so the lowest marked byte is the first that is not a digit.
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::uint64_t kEach = 0x0101010101010101;
    while (end - p >= 8) {
      std::uint64_t word;
      std::memcpy(&word, p, sizeof word);
      const std::uint64_t t = word ^ (kEach * '0');
      const std::uint64_t marked = ((t + kEach * 0x76) | t) & (kEach * 0x80);
      if (marked != 0) return p + std::countr_zero(marked) / 8;
      p += 8;
    }
  }
  while (p != end && text_class::IsDigit(*p)) ++p;
  return p;
}

// A field of a line and whether it has the form of a number (as IsNumberToken tells).
struct Field {
  std::string_view text;
  bool is_number = false;
};

namespace tokens_detail {

// Where the number that text [p, end) starts with ends, by the grammar of IsNumberToken;
// nullptr when it starts with none.
inline const char* NumberEnd(const char* p, const char* end) {
  if (p != end && (*p == '+' || *p == '-')) ++p;
  const char* const mantissa = p;
  p = SkipDigits(p, end);
  std::ptrdiff_t digits = p - mantissa;
  if (p != end && *p == '.') {
    const char* const fraction = p + 1;
    p = SkipDigits(fraction, end);
    digits += p - fraction;
  }
  if (digits == 0) return nullptr;
  if (p != end && (*p == 'e' || *p == 'E')) {
    ++p;
    if (p != end && (*p == '+' || *p == '-')) ++p;
    const char* const exponent = p;
    p = SkipDigits(exponent, end);
    if (p == exponent) return nullptr;
  }
  return p;
}

}  // namespace tokens_detail

// NextField and IsNumberToken in one pass over the field, as every field of a data row
// needs both. Inline, as a data row calls it for every number.
inline Field NextNumberField(std::string_view& rest) {
  const char* const end = rest.data() + rest.size();
  const char* begin = rest.data();
  while (begin != end && IsBlank(*begin)) ++begin;
  const char* p = tokens_detail::NumberEnd(begin, end);
  const bool is_number = p != nullptr && (p == end || IsBlank(*p));
  if (p == nullptr) p = begin;
  while (p != end && !IsBlank(*p)) ++p;
  const Field field{{begin, static_cast<std::size_t>(p - begin)}, is_number};
  rest = {p, static_cast<std::size_t>(end - p)};
  return field;
}

// Whether token has the form of a number in a Touchstone file:
// [+-] (digits [. digits] | . digits) [(e|E) [+-] digits].
inline bool IsNumberToken(std::string_view token) {
  const char* const end = token.data() + token.size();
  return tokens_detail::NumberEnd(token.data(), end) == end;
}

}  // namespace koberlin::touchstone::previous
