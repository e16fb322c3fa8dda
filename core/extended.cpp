#include "core/extended.h"

#include <algorithm>

#include "core/expects.h"
#include "core/mpfr_arithmetic.h"

// Both backends take the correctly rounded functions and the reading of a decimal from
// MPFR: only the packing of the result is their own.
namespace koberlin::inline KOBERLIN_ARITHMETIC {

Extended Evaluate(Transcendental f, Extended x) {
  return Extended::Pack(mpfr_arithmetic::Evaluate(f, x.Unpack()));
}

Extended DecimalValue(std::string_view digits, long exponent) {
  // MPFR would read a sign or a point too, and stop silently at any other character.
  KOBERLIN_EXPECTS(!digits.empty() &&
                   std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; }));
  return Extended::Pack(mpfr_arithmetic::Decimal(digits, exponent));
}

}  // namespace koberlin::inline KOBERLIN_ARITHMETIC
