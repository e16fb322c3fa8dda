#include "touchstone/tokens.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace koberlin::touchstone {
namespace {

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Where the number that text [p, end) starts with ends, by the grammar of IsNumberToken;
// nullptr when it starts with none.
const char* NumberEnd(const char* p, const char* end) {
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

}  // namespace

const char* SkipDigits(const char* p, const char* end) {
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
  while (p != end && IsDigit(*p)) ++p;
  return p;
}

std::optional<std::size_t> CountField(std::string_view field, std::size_t limit) {
  std::size_t value = 0;
  const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
  if (field.empty() || field[0] == '-' || field[0] == '+' || ec != std::errc() ||
      end != field.data() + field.size() || value == 0 || value > limit) {
    return std::nullopt;
  }
  return value;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return Lower(x) == Lower(y); });
}

Field NextNumberField(std::string_view& rest) {
  const char* const end = rest.data() + rest.size();
  const char* begin = rest.data();
  while (begin != end && IsBlank(*begin)) ++begin;
  const char* p = NumberEnd(begin, end);
  const bool is_number = p != nullptr && (p == end || IsBlank(*p));
  if (p == nullptr) p = begin;
  while (p != end && !IsBlank(*p)) ++p;
  const Field field{{begin, static_cast<std::size_t>(p - begin)}, is_number};
  rest = {p, static_cast<std::size_t>(end - p)};
  return field;
}

// Through NextNumberField, so that NumberEnd has one caller and is compiled into it.
bool IsNumberToken(std::string_view token) {
  if (token.empty() || IsBlank(token.front())) return false;
  const Field field = NextNumberField(token);
  return field.is_number && token.empty();
}

}  // namespace koberlin::touchstone
