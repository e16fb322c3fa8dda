#include "touchstone/tokens.h"

#include <algorithm>

namespace koberlin::touchstone {
namespace {

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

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
