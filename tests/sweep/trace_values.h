#pragma once
// Every value of a trace at once, read from its first sample: the whole trace the plot's
// block summaries and merges are checked against.

#include <vector>

#include "sweep/sweep.h"
#include "sweep/view_quantity.h"

namespace koberlin::sweep {

std::vector<double> TraceValues(ViewQuantity quantity, const Sweep& sweep, const Trace& trace);

}  // namespace koberlin::sweep
