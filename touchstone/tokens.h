#pragma once
// Splitting a Touchstone line: "!" starts a comment anywhere, and fields are separated by
// spaces and tabs.

#include <cstddef>
#include <optional>
#include <string_view>

#include "text/char_classes.h"
#include "text/number_scan.h"

namespace koberlin::touchstone {

// Starts a comment, which runs to the line's end.
inline constexpr char kCommentMark = '!';

using text_class::IsBlank;

// The line without its comment.
inline std::string_view WithoutComment(std::string_view line) {
  return line.substr(0, line.find(kCommentMark));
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

// A field of a line and whether it has the form of a number (as IsNumberToken tells).
struct Field {
  std::string_view text;
  bool is_number = false;
};

// NextField and IsNumberToken in one pass over the field, as every field of a data row
// needs both. Inline, as a data row calls it for every number.
inline Field NextNumberField(std::string_view& rest) {
  const char* const end = rest.data() + rest.size();
  const char* begin = rest.data();
  while (begin != end && IsBlank(*begin)) ++begin;
  const char* p = ScanNumber(begin, end, kFileNumber).end;
  const bool is_number = p != nullptr && (p == end || IsBlank(*p));
  if (p == nullptr) p = begin;
  while (p != end && !IsBlank(*p)) ++p;
  const Field field{{begin, static_cast<std::size_t>(p - begin)}, is_number};
  rest = {p, static_cast<std::size_t>(end - p)};
  return field;
}

// A whole number of decimal digits only, from 1 to `limit`; nullopt for anything else.
std::optional<std::size_t> CountField(std::string_view field, std::size_t limit);

// The same letters, ignoring case (ASCII only, as the format is).
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

// Whether token has the form of a number in a Touchstone file:
// [+-] (digits [. digits] | . digits) [(e|E) [+-] digits].
bool IsNumberToken(std::string_view token);

// Whether a field is an infinity or a NaN as other tools print them: "inf", "infinity" or
// "nan", in any case and with either sign (numpy's "-inf", MATLAB's "NaN", Java's
// "Infinity"). Such a field is no number of the file; this lets a message say why.
bool IsNonFinite(std::string_view field);

// Whether a field is minus infinity as IsNonFinite tells it, the dB that those tools write
// for a magnitude of 0.
bool IsMinusInfinity(std::string_view field);

}  // namespace koberlin::touchstone
