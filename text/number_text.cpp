#include "text/number_text.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>

#include "text/char_classes.h"
#include "text/number_reader.h"

namespace koberlin::inline KOBERLIN_ARITHMETIC {
namespace {

// The contract puts a NUL at kTextWindow or before; the search never looks further.
std::size_t Length(const TextBuffer& s) {
  return static_cast<std::size_t>(std::find(s.begin(), s.end() - 1, '\0') - s.begin());
}

}  // namespace

void CleanNumber(TextBuffer& s) {
  const std::size_t length = Length(s);
  std::size_t first = 0;
  while (first < length && !text_class::IsNumberEdge(s[first])) ++first;
  std::size_t end = length;
  while (end > first && !text_class::IsNumberEdge(s[end - 1])) --end;
  std::size_t kept = 0;
  for (std::size_t i = first; i < end; ++i) {
    if (s[i] != ' ') s[kept++] = s[i];
  }
  s[kept] = '\0';
}

void StripLeading(TextBuffer& dest, const TextBuffer& src) {
  const std::size_t length = Length(src);
  std::size_t first = 0;
  while (first < length && text_class::IsBlank(src[first])) ++first;
  // memmove, since dest may be src.
  std::memmove(dest.data(), src.data() + first, length - first);
  dest[length - first] = '\0';
}

void StripTrailing(TextBuffer& dest, const TextBuffer& src) {
  std::size_t length = Length(src);
  while (length > 1 && text_class::IsBlank(src[length - 1])) --length;
  std::memmove(dest.data(), src.data(), length);
  dest[length] = '\0';
}

Real6 ParseReal(TextBuffer& s) {
  StripLeading(s, s);
  StripTrailing(s, s);

  // A leading point gets a "0" in front, and the text to read keeps the window's length:
  // a text that fills the window gives up its last character.
  TextBuffer with_zero;  // filled only when needed, and read only as far as filled
  std::string_view text(s.data(), Length(s));
  if (s[0] == '.') {
    with_zero[0] = '0';
    const std::size_t copied = std::min(text.size(), kTextWindow - 1);
    std::memcpy(with_zero.data() + 1, s.data(), copied);
    text = std::string_view(with_zero.data(), copied + 1);
  }

  const std::optional<Extended> value = ReadNumber(text);
  return value ? Real6::Store(*value) : Real6{};
}

}  // namespace koberlin::inline KOBERLIN_ARITHMETIC
