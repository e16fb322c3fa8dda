#pragma once
// One port's value at one frequency of a network file, through the calculator: the numbers
// are stored by the calculator's rule; an S value is the reflection coefficient and goes
// through the flow of a typed reflection coefficient; a one-port Z, Y, H or G value
// becomes the load impedance and goes through the flow of a typed impedance. Z0 is the
// port's reference.

#include <cstddef>

#include "run/result.h"
#include "touchstone/header.h"
#include "touchstone/reader.h"

namespace koberlin::run {

// The value as a rectangular number: RI as written; MA and DB (20 log10 of the magnitude)
// through PolarToRect, with the angle in degrees; a DB of minus infinity is the magnitude 0.
// Throws FloatingPointError.
TComplex SampleValue(touchstone::Format format, const touchstone::Entry& entry);

// The reference of `port` (from 0) as the calculator's Z0.
TComplex PortReference(const touchstone::Header& header, std::size_t port);

// The load impedance that `entry` stands for against `reference`: an S value's through
// GammaToZ, another one-port value's as RunSample takes it. Throws FloatingPointError.
TComplex SampleImpedance(const touchstone::Header& header, const touchstone::Entry& entry,
                         TComplex reference);

// Runs `port`'s entry of a row of the file whose header is `header`, with the extras,
// and leaves everything in `result`, replacing what it held; the first FloatingPointError
// ends the run, as it ends a run of the calculator. The values and the error are the same
// whether or not the texts are written.
void RunSample(const touchstone::Header& header, std::size_t port, const touchstone::Entry& entry,
               Result& result, Texts texts = Texts::kWritten);

// RunSample from the value SampleValue gave for the entry, kept since: the same result.
void RunStoredSample(const touchstone::Header& header, std::size_t port, const TComplex& value,
                     Result& result, Texts texts = Texts::kWritten);

}  // namespace koberlin::run
