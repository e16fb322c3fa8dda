#pragma once
// A network file read into a Sweep as the tests need it: through the touchstone reader
// and the run service, each reflection the stored reflection coefficient of its run (NaN
// where the run failed), each transmission its stored value.

#include <string>

#include "sweep/sweep.h"

namespace koberlin::measurement {

// Throws what the reader throws.
sweep::Sweep ReadSweep(const std::string& path);

}  // namespace koberlin::measurement
