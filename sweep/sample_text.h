#pragma once
// What the measurement window says of one sample, on hover and for a marker: the file,
// the port (or the transmission), the frequency and the texts of every quantity, each
// under its label from calc/quantities.h, exactly as the converter writes them.

#include <span>
#include <string>

#include "sweep/sample_ref.h"
#include "sweep/sweep.h"

namespace koberlin::sweep {

// "S21" for a transmission, "port 1" for a reflection; the converter's "S10,1" form
// beyond nine ports.
std::string TraceName(const Sweep& sweep, const SampleRef& at);

// One line per item:
//   ring slot.s2p, port 1
//   Frequency: 75000000000 Hz
//   Reflection Coefficient: -0.3 + j0.4
//   ...
// then "Error: ..." if the sample failed.
std::string SampleText(std::span<const Sweep> sweeps, const SampleRef& at);

}  // namespace koberlin::sweep
