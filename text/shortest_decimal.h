#pragma once
// Stored values written for other programs (CSV, JSON): the shortest decimal that reads
// back to exactly the same six bytes, with no unit, no prefix and "." as the point.

#include <string>

#include "core/real6.h"

namespace koberlin::inline KOBERLIN_ARITHMETIC {

// The decimal with the fewest significant digits (at most 14) whose exact value
// Real6::Store rounds to `value`; of two such, the nearer to `value` (an exact tie: the
// even last digit). Written plainly from 1e-6 up to below 1e15 ("0.2", "-12.5",
// "1000000000000"), otherwise in scientific form ("1.5e-7", "2.25e20"); "0" for zero.
// Every output is a JSON number and reads as the same number in Python, pandas and the
// calculator. Locale-free; never throws.
std::string ShortestDecimal(Real6 value);

// The same appended to `out`, to keep long runs free of a string per number.
void AppendShortestDecimal(Real6 value, std::string& out);

}  // namespace koberlin::inline KOBERLIN_ARITHMETIC
