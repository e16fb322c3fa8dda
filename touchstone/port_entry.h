#pragma once
// One port's entry at one frequency, through the calculator: the numbers are stored by the
// calculator's rule, an S entry is the reflection coefficient and goes through the flow
// of a typed reflection coefficient, a one-port Z, Y, H or G entry becomes the load
// impedance and goes through the flow of a typed impedance; Z0 is the port's reference.

#include <cstddef>

#include "calc/calculate.h"
#include "touchstone/header.h"
#include "touchstone/reader.h"

namespace koberlin::touchstone {

// The entry as a rectangular value: RI as written; MA and DB (20 log10 of the magnitude)
// through PolarToRect, with the angle in degrees; a DB of minus infinity is the magnitude 0.
// Throws FloatingPointError.
TComplex EntryValue(Format format, const Entry& entry);

// Writes the four quantity texts of `port`'s entry into `slots`; the first FloatingPointError
// ends it, as it ends a run of the calculator.
void ConvertEntry(const Header& header, std::size_t port, const Entry& entry, TextSlots& slots,
                  CalcValues& values);

}  // namespace koberlin::touchstone
