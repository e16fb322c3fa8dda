#pragma once
// Correctly rounded extended arithmetic through MPFR: 64-bit precision, rounding to
// nearest with ties to even, and the x87 exponent range with its subnormals emulated. The
// MPFR backend does all its arithmetic here; the x87 backend only what its hardware and C
// library cannot give correctly rounded (the transcendental functions where their fast
// approximation is not certain, and long decimals).

#include <string_view>

#include "core/extended.h"

namespace koberlin::inline KOBERLIN_ARITHMETIC::mpfr_arithmetic {

enum class Operation { kAdd, kSubtract, kMultiply, kDivide };

// MPFR's exponent range as the x87 has it, and MPFR's current range.
long X87Emin();
long X87Emax();
long CurrentEmin();
long CurrentEmax();
void SetRange(long emin, long emax);

ExtendedParts Combine(Operation op, const ExtendedParts& a, const ExtendedParts& b);
ExtendedParts SquareRoot(const ExtendedParts& x);
ExtendedParts Evaluate(Transcendental f, const ExtendedParts& x);
ExtendedParts Decimal(std::string_view digits, long exponent);

}  // namespace koberlin::inline KOBERLIN_ARITHMETIC::mpfr_arithmetic
