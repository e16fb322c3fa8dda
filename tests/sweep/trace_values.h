#pragma once
// Every value of a trace at once, read from its first sample: the whole trace the plot's
// block summaries and merges are checked against.

#include <vector>

#include "ui/measurement/sweep.h"
#include "ui/measurement/view_quantity.h"

namespace koberlin::measurement {

std::vector<double> TraceValues(ViewQuantity quantity, const Sweep& sweep, const Trace& trace);

}  // namespace koberlin::measurement
