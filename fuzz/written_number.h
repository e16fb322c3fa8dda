#pragma once
// What a text written by FormatEng, FormatRect or FormatPolar must be, judged against the
// value it was written from: the shape of the number, its sign, the SI prefix that the
// magnitude selects, and the value that ParseComplex reads back from it. Every check
// aborts through Violation when it fails.

#include <string_view>

#include "core/complex.h"

namespace koberlin::fuzz {

// text = FormatEng(value, decimals, unit), unit being "", "dB", "ohms" or "degs".
void CheckEngText(std::string_view text, Real6 value, int decimals, std::string_view unit);

// text = FormatRect(z, unit); with the empty unit the whole text also reads back as z.
void CheckRectText(std::string_view text, TComplex z, std::string_view unit);

// text = FormatPolar(z, unit).
void CheckPolarText(std::string_view text, TComplex z, std::string_view unit);

// |x|, the same fields without the sign.
Real6 Magnitude(Real6 x);

}  // namespace koberlin::fuzz
