#pragma once
// Writing results. FormatEng writes one Real6 in fixed point with an SI prefix chosen by
// its magnitude ("1.500 kohms"), for a unit that takes one (text/unit.h). FormatRect and
// FormatPolar join two of them ("50.000 - j25.000 ohms", "-20.000 dB + <0 degs"). The
// decimal point is always ".", whatever the locale. None of them throws
// FloatingPointError; outputs are at most kResultLength characters (text/lengths.h).

#include <string>

#include "core/complex.h"
#include "text/unit.h"

namespace koberlin::inline KOBERLIN_ARITHMETIC {

// Value ÷ the prefix's divisor, rounded to 18 significant digits and then to `decimals`
// places, a first dropped digit of 5 or more rounding away from zero (every caller asks
// for 3; above 18 counts as 18, below 0 as 0). "0" for zero; magnitudes from 1e36 on,
// which only an unscaled unit lets through, in the scientific form of FixedPointText.
std::string FormatEng(Real6 value, int decimals, Unit unit);
// The real part without prefix or unit, " + j" or " - j", then |Im| with its own prefix.
std::string FormatRect(TComplex z, Unit unit);
// The magnitude with prefix and unit, " + <" or " - <", then |angle| in degrees.
std::string FormatPolar(TComplex z, Unit unit);

}  // namespace koberlin::inline KOBERLIN_ARITHMETIC
