#pragma once
// The conversions between the calculator's four quantities: reflection coefficient,
// impedance, VSWR, and (through Log10/Pow10) return loss. None fails on a near-singular
// input: a guard returns BigValue, -20 or a zero magnitude instead. The calculation flow
// (calc/) calls them all; Log10 also gives the mismatch loss (mismatch.h), and
// DecibelsToMagnitude the magnitude of a network file's dB entries (run/), so a change here
// reaches the window, the converter and the file runs alike.

#include "core/complex.h"

namespace koberlin::inline KOBERLIN_ARITHMETIC {

// The extended value nearest 1e-20: Log10 of anything at or below it is -20.
inline constexpr Extended LogFloorThreshold = Extended::FromSignificand(0xBCE5086492111AEB, -130);

// log10(x), or exactly -20 for x <= LogFloorThreshold (zero and negatives included).
Real6 Log10(Real6 x);
// 10^x. Underflow stores 0; a result of 2^127 or more throws Overflow. Beyond the range of
// the extended exponential (|x| >= about 4932.0754) a negative x gives 0 and a positive one
// throws InvalidOperation.
Real6 Pow10(Real6 x);

// The magnitude of a level in dB, 10^(db/20), with db/20 stored before the power: the
// one rule for a return loss (whose level is minus the loss) and a file's dB entries.
Real6 DecibelsToMagnitude(Real6 db);

// Load impedance for reflection coefficient g and reference z0; (BigValue, 0) when g lies
// within the NearZero guard of 1, whatever z0 is.
TComplex GammaToZ(TComplex g, TComplex z0);
// Reflection coefficient for load z and reference z0; (BigValue, 0) when z/z0 lies within
// the guard of -1.
TComplex ZToGamma(TComplex z, TComplex z0);
// (standing-wave ratio, angle of g in degrees); the ratio is BigValue once |g| nears 1.
TComplex GammaToVSWR(TComplex g);
// The same from RectToPolar(g), for a caller that holds it already.
TComplex PolarGammaToVSWR(TComplex polar_gamma);
// Reflection coefficient for a polar VSWR (ratio, angle); ratios of 1 or less give (0, 0).
TComplex VSWRToGamma(TComplex v);

}  // namespace koberlin::inline KOBERLIN_ARITHMETIC
