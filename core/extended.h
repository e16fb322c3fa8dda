#pragma once
// Extended: the arithmetic in which every number of the calculator is worked out.
//
// The definition, the same on every platform: each operation below gives the correctly
// rounded result (to nearest, ties to even) in a 64-bit significand with the x87 extended
// exponent range, subnormals included: + − × ÷, the square root, the natural logarithm,
// the exponential, the arctangent, the sine and the cosine (radians), and the reading of a
// decimal. An overflow gives an infinity and an invalid operation a NaN, which the Real6
// store (real6.h) turns into "Floating point overflow" and "Invalid floating point
// operation". Where values are stored, the guards, the constants and the order of the
// operations are the business of the code that uses this type.
//
// Two backends implement the definition, chosen when the build is configured
// (KOBERLIN_ARITHMETIC): "x87", the hardware's 80-bit long double with its control word set
// to 64-bit precision and round to nearest, and "mpfr", MPFR at 64-bit precision with the
// x87 exponent range emulated, which is the reference and serves wherever long double is
// not the x87 format. Everything built on this type lives in an inline namespace named
// after the backend (KOBERLIN_ARITHMETIC), so that two builds of the numeric code can be
// linked into one program and compared. This header is the only place that looks at the
// choice.

#include <cstdint>
#include <string_view>

#include "core/extended_parts.h"

// Configuring refuses such flags too; this catches them on a single file or target.
#ifdef __FAST_MATH__
#error "Koberlin's results are defined to the last bit: build without -ffast-math"
#endif

#if defined(KOBERLIN_ARITHMETIC_MPFR)
#include "core/extended_mpfr.h"
#elif defined(KOBERLIN_ARITHMETIC_X87)
#include "core/extended_x87.h"
#else
#error "Configure the build with KOBERLIN_ARITHMETIC=x87 or mpfr"
#endif

namespace koberlin::inline KOBERLIN_ARITHMETIC {

// Each backend provides the class Extended with, for values a, b:
//   Extended(int), exact; Extended::FromSignificand(s, e) = s × 2^e, exact (constants);
//   Extended::Pack(parts), exact, and a.Unpack();
//   a + b, a − b, a × b, a ÷ b, −a, and the comparisons (false whenever a NaN takes part).
// the functions Abs(x) and Sqrt(x); kApproximationIsExact and Approximate(f, x), f(x)
// fast, within one unit in the last place of the correctly rounded value where not exact
// (see transcendental.h), and ApproximateSineAndCosine(x, sine, cosine), the two
// approximations of one angle at once; and ExtendedScope, which holds whatever global state the
// backend needs for the lifetime of a calculation and gives the caller's state back afterwards.

// f(x) correctly rounded.
Extended Evaluate(Transcendental f, Extended x);

// digits × 10^exponent correctly rounded, for a string of decimal digits (no sign, no
// point). An infinity when it lies beyond the extended range, 0 when it is below half the
// smallest subnormal.
Extended DecimalValue(std::string_view digits, long exponent);

}  // namespace koberlin::inline KOBERLIN_ARITHMETIC
