#pragma once
// The lossless line that stubs and quarter-wave transformers are cut from, with the same
// real Z0 as the line they match. Lengths along it are held both in wavelengths and in
// electrical degrees (360 to the wavelength), and become metres only once a frequency and
// a velocity factor are known. The refusals that stubs and transformers share live here:
// each throws std::invalid_argument with the fixed message that the user sees.

#include <stdexcept>

#include "core/complex.h"

namespace koberlin::matching {

struct LineLength {
  Real6 wavelengths;
  Real6 degrees;

  friend constexpr bool operator==(const LineLength&, const LineLength&) = default;
};

// The real part of `z0`: "Stubs and quarter-wave transformers need a real Z0" when its
// imaginary part is not 0, "Z0 must be above 0 ohms" when the real part is not.
Real6 RealLineImpedance(TComplex z0);

// RectToPolar(gamma): "A load with |Gamma| of 1 or more cannot be matched" when the
// stored magnitude is 1 or more (no resistance, or a negative one).
TComplex MatchablePolarGamma(TComplex gamma);

// wavelengths × c × velocity_factor ÷ frequency (Hz), c = 299792458 m/s, stored once.
// Throws "The frequency must be above 0 Hz" and "The velocity factor must be above 0 and
// at most 1"; FloatingPointError when the metres overflow.
Real6 Metres(Real6 wavelengths, Real6 frequency, Real6 velocity_factor);

}  // namespace koberlin::matching
