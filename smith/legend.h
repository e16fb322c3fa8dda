#pragma once
// The caption and the legend, in a column right of the chart.

#include <string>

#include "smith/chart_data.h"

namespace koberlin::smith {

// Appends them to `out` and returns the y coordinate just below the last line, so that
// the drawing can grow to hold a long legend.
double AppendLegend(const ChartData& data, std::string& out);

}  // namespace koberlin::smith
