#pragma once
// Splitting a Touchstone line: "!" starts a comment anywhere, and fields are separated by
// spaces and tabs.

#include <cstddef>
#include <optional>
#include <string_view>

namespace koberlin::touchstone {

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
const char* SkipDigits(const char* p, const char* end);

// A field of a line and whether it has the form of a number (as IsNumberToken tells).
struct Field {
  std::string_view text;
  bool is_number = false;
};

// NextField and IsNumberToken in one pass over the field, as every field of a data row
// needs both.
Field NextNumberField(std::string_view& rest);

// A whole number of decimal digits only, from 1 to `limit`; nullopt for anything else.
std::optional<std::size_t> CountField(std::string_view field, std::size_t limit);

// The same letters, ignoring case (ASCII only, as the format is).
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

// Whether token has the form of a number in a Touchstone file:
// [+-] (digits [. digits] | . digits) [(e|E) [+-] digits].
bool IsNumberToken(std::string_view token);

}  // namespace koberlin::touchstone
