#pragma once
// The standard functions in extended precision, taken from the C library's long double
// routines, which reduce trigonometric arguments exactly (the x87 fsin/fcos instructions
// use a 66-bit pi and would change the last stored digits).

namespace koberlin {

// Throw FloatingPointError (InvalidOperation) for |radians| >= 2^63, as the x87 does.
long double CheckedSin(long double radians);
long double CheckedCos(long double radians);

}  // namespace koberlin
