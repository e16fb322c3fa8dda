#include "touchstone/tokens.h"

#include <algorithm>
#include <charconv>
#include <cstddef>

namespace koberlin::touchstone {
namespace {

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsInfinity(std::string_view unsigned_field) {
  return EqualsIgnoringCase(unsigned_field, "inf") ||
         EqualsIgnoringCase(unsigned_field, "infinity");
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
  const char* const end = token.data() + token.size();
  return ScanNumber(token.data(), end, kFileNumber).end == end;
}

bool IsNonFinite(std::string_view field) {
  if (!field.empty() && (field.front() == '+' || field.front() == '-')) field.remove_prefix(1);
  return IsInfinity(field) || EqualsIgnoringCase(field, "nan");
}

bool IsMinusInfinity(std::string_view field) {
  return !field.empty() && field.front() == '-' && IsInfinity(field.substr(1));
}

}  // namespace koberlin::touchstone
