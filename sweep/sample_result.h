#pragma once
// The texts of one sample of a sweep, worked out when the sample is shown: the same run,
// from the same stored values, as the converter's, so every text equals the one
// `koberlin-cli --touchstone FILE` (with --transmission for a transmission) writes.

#include <cstddef>
#include <optional>
#include <string>

#include "run/result.h"
#include "run/transmission_run.h"
#include "sweep/sweep.h"

namespace koberlin::sweep {

// The stored value reflection `trace`'s run begins from at `sample`: a one-port Z, Y, H or
// G file's own value, else the reflection coefficient; none where the run failed before it
// had one.
std::optional<TComplex> ReflectionInput(const Sweep& sweep, std::size_t trace, std::size_t sample);

// The run of reflection `trace` (the port, from 0) at `sample`, texts written unless
// `texts` skips them (for the numbers alone, as --csv).
run::Result SampleResult(const Sweep& sweep, std::size_t trace, std::size_t sample,
                         run::Texts texts = run::Texts::kWritten);

// Transmission `trace` at `sample`: gain, phase, group delay and error.
run::Transmission TransmissionResult(const Sweep& sweep, std::size_t trace, std::size_t sample);

// The frequency as the converter writes it: a plain decimal in hertz ("1500000000").
std::string FrequencyText(const Sweep& sweep, std::size_t sample);

// The shortest plain decimal that reads back as `hertz`: the frequency's text unless the
// file wrote more digits than a double holds (then kept in SweepRecord::frequency_texts).
std::string ShortestHertz(double hertz);

}  // namespace koberlin::sweep
