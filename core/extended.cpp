#include "core/extended.h"

#include "core/mpfr_arithmetic.h"

// Both backends take the correctly rounded functions and the reading of a decimal from
// MPFR: only the packing of the result is their own.
namespace koberlin::inline KOBERLIN_ARITHMETIC {

Extended Evaluate(Transcendental f, Extended x) {
  return Extended::Pack(mpfr_arithmetic::Evaluate(f, x.Unpack()));
}

Extended DecimalValue(std::string_view digits, long exponent) {
  return Extended::Pack(mpfr_arithmetic::Decimal(digits, exponent));
}

}  // namespace koberlin::inline KOBERLIN_ARITHMETIC
