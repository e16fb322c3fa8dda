#pragma once
// The power side of a mismatch: how much of the incident power a load sends back, and
// how much less reaches it than a matched load would take. Both come from the share
// |g|^2 of the reflection coefficient g, held as a Real6 like every other value, and like
// the other conversions they give a fixed value rather than fail where the formula has
// none.

#include "core/complex.h"

namespace koberlin::inline KOBERLIN_ARITHMETIC {

// |g|^2 from the modulus of g as RectToPolar stores it, formed in extended precision and
// stored once. Throws Overflow for a modulus of about 1.3e19 or more.
Real6 ReflectedShare(TComplex g);

// The mismatch loss in dB, -10 log10(1 - share): 1 - share is stored, Log10 applied and
// the product with -10 stored, so a perfect match gives exactly 0. A share of 1 or more
// (|g| >= 1, a lossless or an active load, which takes in no power) gives Log10's floor
// of -20 and so 200 dB, the same stand-in that makes a perfect match's return loss read
// 400 dB. Below a share of 1 the stored difference is at least 2^-40, so every finite
// loss stays under about 121 dB.
Real6 MismatchLoss(Real6 share);

// The reflected power in per cent, 100 * share, stored once. Above 100 for an active load;
// throws Overflow for a share of about 1.7e36 or more.
Real6 ReflectedPower(Real6 share);

}  // namespace koberlin::inline KOBERLIN_ARITHMETIC
