#include "touchstone/tokens.h"

#include <algorithm>
#include <charconv>

namespace koberlin::touchstone {
namespace {

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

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

bool IsNumberToken(std::string_view token) {
  std::size_t i = 0;
  const std::size_t n = token.size();
  if (i < n && (token[i] == '+' || token[i] == '-')) ++i;
  std::size_t digits = 0;
  for (; i < n && IsDigit(token[i]); ++i) ++digits;
  if (i < n && token[i] == '.') {
    for (++i; i < n && IsDigit(token[i]); ++i) ++digits;
  }
  if (digits == 0) return false;
  if (i < n && (token[i] == 'e' || token[i] == 'E')) {
    ++i;
    if (i < n && (token[i] == '+' || token[i] == '-')) ++i;
    const std::size_t first = i;
    while (i < n && IsDigit(token[i])) ++i;
    if (i == first) return false;
  }
  return i == n;
}

}  // namespace koberlin::touchstone
