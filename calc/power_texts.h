#pragma once
// The mismatch loss and the reflected power of a run, beside the four quantities that
// Calculate shows. The window does not show them; the batch converter adds them on
// request, and any reader of measured reflection coefficients can do the same.

#include <string>

#include "core/complex.h"

namespace koberlin::inline KOBERLIN_ARITHMETIC {

// The stored values behind the two texts.
struct PowerValues {
  Real6 mismatch_loss;    // dB
  Real6 reflected_power;  // per cent
};

// From the stored reflection coefficient of a run (CalcValues::ReflCoeff), writes the
// mismatch loss ("0.605 dB") and then the reflected power ("13.000 %"), each as soon as it
// is known, so that a FloatingPointError from the second leaves the first written, and
// returns their stored values. A coefficient of modulus 1 or more gives the stand-in loss
// of 200 dB (core/mismatch.h).
PowerValues WritePowerTexts(TComplex refl_coeff, std::string& mismatch_loss,
                            std::string& reflected_power);

}  // namespace koberlin::inline KOBERLIN_ARITHMETIC
