#pragma once
// A number in fixed point, the way FormatEng writes it before the prefix and the unit.

#include <array>
#include <cstddef>
#include <string_view>

#include "core/extended.h"

namespace koberlin::inline KOBERLIN_ARITHMETIC {

// Room for the longest text: "-", 36 integer digits (below 1e36), the point, 18 decimals.
inline constexpr std::size_t kFixedPointLength = 56;
using FixedPointBuffer = std::array<char, kFixedPointLength>;

// x rounded to 18 significant digits, then to `decimals` places half away from zero:
// "-" for a negative x even when every digit shown is 0 ("-0.000"), "0" when there are
// no integer digits, the point only when decimals > 0, digits beyond the 18 written as 0.
// Decimals above 18 count as 18, below 0 as 0. From 1e36 on (18-digit magnitude) it is
// " 1.32922799578491587E+0036" instead: a space or "-", 18 digits, a 4-digit exponent.
// The point is "." whatever the locale. x must be finite. The text is written somewhere in
// `buffer`; the view returned points to it there.
std::string_view FixedPointText(const Extended& x, int decimals, FixedPointBuffer& buffer);

}  // namespace koberlin::inline KOBERLIN_ARITHMETIC
