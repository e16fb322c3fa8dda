#pragma once
// Writing results. FormatEng writes one Real6 in fixed point with an SI prefix chosen by
// its magnitude ("1.500 kohms"); the prefix is dropped for the unit "dB" and the empty
// unit. FormatRect and FormatPolar join two of them ("50.000 - j25.000 ohms",
// "-20.000 dB + <0 degs"). The decimal point is always ".", whatever the locale. None of
// them throws FloatingPointError; outputs are at most 255 characters.

#include <string>
#include <string_view>

#include "core/complex.h"

namespace koberlin {

std::string FormatEng(Real6 value, int decimals, std::string_view unit);
std::string FormatRect(TComplex z, std::string_view unit);
std::string FormatPolar(TComplex z, std::string_view unit);

}  // namespace koberlin
