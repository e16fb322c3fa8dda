#include "text/parse_complex.h"

#include <algorithm>
#include <cstring>

#include "text/char_classes.h"
#include "text/number_text.h"

namespace koberlin::inline KOBERLIN_ARITHMETIC {
namespace {

enum class EntryForm { kMagnitude, kRectangular, kPolar };

// The text up to its first NUL, as a C string would end it.
std::string_view UpToNul(std::string_view text) {
  return text.substr(0, text.find('\0'));
}

// Copies at most a window's worth of text, starting at `from`, into a buffer of its own.
TextBuffer Window(std::string_view text, std::size_t from) {
  TextBuffer buffer{};
  text.copy(buffer.data(), kTextWindow, from);
  return buffer;
}

// Removes count characters at `at`, the NUL and the zeros behind it moving up.
void Erase(TextBuffer& s, std::size_t at, std::size_t count) {
  std::memmove(s.data() + at, s.data() + at + count, s.size() - at - count);
  std::fill(s.end() - static_cast<std::ptrdiff_t>(count), s.end(), '\0');
}

}  // namespace

TComplex ParseComplex(std::string_view entry) {
  using namespace text_class;
  const ExtendedScope scope;
  const std::string_view text = UpToNul(entry);

  // The first number: the run of number characters within the first window, minus the
  // signs and spaces at its end, which belong to the second part ("0.35 - j0.87").
  TextBuffer first = Window(text, 0);
  std::size_t i = 0;
  while (i < kTextWindow && IsNumberRun(first[i])) ++i;
  while (i > 0 && IsSignOrSpace(first[i - 1])) --i;
  first[i] = '\0';
  CleanNumber(first);

  // The rest comes from the entry itself, so it may reach past the first window. Whatever
  // precedes a sign, digit, point or marker is skipped: spaces, unit words, other letters.
  TextBuffer second = Window(text, i);
  std::size_t j = 0;
  while (j < kTextWindow && !IsPartStart(second[j])) ++j;
  Erase(second, 0, j);

  // Only signs and spaces may stand between the second number's sign and its marker.
  std::size_t k = 0;
  while (k < kTextWindow && IsSignOrSpace(second[k])) ++k;
  EntryForm form = EntryForm::kMagnitude;
  if (IsImaginaryMarker(second[k])) form = EntryForm::kRectangular;
  if (IsAngleMarker(second[k])) form = EntryForm::kPolar;
  // The marker goes; the signs in front of it stay and sign the second number.
  if (form != EntryForm::kMagnitude) Erase(second, k, 1);
  CleanNumber(second);

  // The first number is read (and may overflow) before the second is looked at.
  const Real6 first_value = ParseReal(first);
  if (form == EntryForm::kMagnitude) return TComplex{first_value, Real6{}};
  const Real6 second_value = ParseReal(second);
  if (form == EntryForm::kRectangular) return TComplex{first_value, second_value};
  // A negative magnitude is passed on as it is, which puts the point opposite the angle.
  return PolarToRect(TComplex{first_value, second_value});
}

}  // namespace koberlin::inline KOBERLIN_ARITHMETIC
