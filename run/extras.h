#pragma once
// The extras of a finished run: the mismatch loss and the reflected power, from its
// stored reflection coefficient.

#include "calc/power_texts.h"
#include "run/result.h"

namespace koberlin::run {

// Writes both extras' texts and keeps their values; a FloatingPointError from the second
// leaves the first written.
inline void WriteExtras(Result& result) {
  result.power = WritePowerTexts(result.values.ReflCoeff, result.text(Quantity::kMismatchLoss),
                                 result.text(Quantity::kReflectedPower));
}

}  // namespace koberlin::run
