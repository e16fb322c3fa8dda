#pragma once
// The grammar of a number as the user may type it, and its value in extended precision,
// correctly rounded.

#include <optional>
#include <string_view>

#include "core/extended.h"

namespace koberlin::inline KOBERLIN_ARITHMETIC {

// Reads the whole of text as
//   spaces* [+-] digits* [. digits*] [(E|e) [+-] (digits+ | $ hexdigits+)]
// with at least one digit or the point in the mantissa and an exponent from -4998 to
// 4998. "." reads 0; the point is "." whatever the locale. Returns nullopt for anything
// else, and for a value beyond the extended range (magnitude above about 1.19e4932);
// a value below the smallest extended magnitude reads as 0. Never throws.
std::optional<Extended> ReadNumber(std::string_view text);

}  // namespace koberlin::inline KOBERLIN_ARITHMETIC
