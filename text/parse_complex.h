#pragma once
// Reading what the user types. ParseComplex turns any text into a rectangular TComplex:
// a magnitude ("-30"), magnitude and angle ("-30 < -124", "1/45") or real and imaginary
// parts ("0.35 - j0.87"). It never refuses a text: what cannot be read counts as 0. Its
// only error is FloatingPointError (Overflow) for a readable number of 2^127 or more, or
// (InvalidOperation) for a polar angle that PolarToRect refuses.
//
// Texts are 8-bit strings of any length; a NUL ends a text as it would a C string. Only
// two windows of kTextWindow characters (100, text/lengths.h) are looked at: the first,
// and the one from the end of the first number on. The decimal point is always ".",
// whatever the locale.

#include <string_view>

#include "core/complex.h"

namespace koberlin::inline KOBERLIN_ARITHMETIC {

TComplex ParseComplex(std::string_view text);

}  // namespace koberlin::inline KOBERLIN_ARITHMETIC
