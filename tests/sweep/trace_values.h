#pragma once
// Every value of a trace at once, read from its first sample: the whole trace the plot's
// block summaries and merges are checked against.

#include <cstddef>
#include <vector>

#include "sweep/sweep.h"
#include "sweep/view_quantity.h"

namespace koberlin::sweep {

// Of trace `index` of `sweep` (TraceOf).
std::vector<double> TraceValues(Quantity quantity, const Sweep& sweep, std::size_t index);

}  // namespace koberlin::sweep
