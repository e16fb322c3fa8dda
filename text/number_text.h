#pragma once
// The steps ParseComplex reads one number with. Each works in place on a fixed buffer of
// one window's characters and a NUL, the size of the windows ParseComplex cuts from the
// entry text (text/lengths.h), so no scan can run past its end.

#include <array>
#include <cstddef>

#include "core/real6.h"
#include "text/lengths.h"

namespace koberlin::inline KOBERLIN_ARITHMETIC {

// Up to kTextWindow characters, ended by a NUL at kTextWindow or before.
using TextBuffer = std::array<char, kTextWindow + 1>;

// Trims s to the span from its first to its last sign, point or digit (empty when it has
// none), then removes every space. Whatever else lies inside the span stays: an exponent
// letter, but also tabs, other letters and a second sign, which leave the number unreadable.
void CleanNumber(TextBuffer& s);

// Writes src without its leading (StripLeading) or trailing (StripTrailing) tabs and
// spaces into dest; dest may be src. StripTrailing never removes the first character.
void StripLeading(TextBuffer& dest, const TextBuffer& src);
void StripTrailing(TextBuffer& dest, const TextBuffer& src);

// Strips the blanks at both ends of s in place and reads the rest as a number (see
// ReadNumber), with a "0" put in front of a leading "." and the text then cut to
// kTextWindow characters. The nearest Real6 to the value, or 0 when the text is not a
// readable number. Throws FloatingPointError (Overflow) for a readable magnitude that
// stores as 2^127 or more.
Real6 ParseReal(TextBuffer& s);

}  // namespace koberlin::inline KOBERLIN_ARITHMETIC
