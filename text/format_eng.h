#pragma once
// Writing results. FormatEng writes one Real6 in fixed point with an SI prefix chosen by
// its magnitude ("1.500 kohms"); the prefix is dropped for the units "dB" and "%" and the
// empty unit. FormatRect and FormatPolar join two of them ("50.000 - j25.000 ohms",
// "-20.000 dB + <0 degs"). The decimal point is always ".", whatever the locale. None of
// them throws FloatingPointError; outputs are at most 255 characters.

#include <string>
#include <string_view>

#include "core/complex.h"

namespace koberlin::inline KOBERLIN_ARITHMETIC {

// Value ÷ the prefix's divisor, rounded to 18 significant digits and then to `decimals`
// places, a first dropped digit of 5 or more rounding away from zero (every caller asks
// for 3; above 18 counts as 18, below 0 as 0). "0" for zero; magnitudes from 1e36 on,
// which only an unscaled unit lets through, in the scientific form of FixedPointText.
std::string FormatEng(Real6 value, int decimals, std::string_view unit);
// The real part without prefix or unit, " + j" or " - j", then |Im| with its own prefix.
std::string FormatRect(TComplex z, std::string_view unit);
// The magnitude with prefix and unit, " + <" or " - <", then |angle| in "degs".
std::string FormatPolar(TComplex z, std::string_view unit);

}  // namespace koberlin::inline KOBERLIN_ARITHMETIC
