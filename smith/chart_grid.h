#pragma once
// The printed part of the chart: the unit circle and the real axis, the grid of
// constant-resistance circles and constant-reactance arcs, that of constant conductance
// and susceptance, or both, and their labels. The lines' geometry is in
// smith/chart_geometry.h.

#include <string>

#include "smith/smith_chart.h"

namespace koberlin::smith {

// Appends the grid as SVG elements, the unit circle as <circle id="unit-circle">.
void AppendGrid(Grid grid, std::string& out);

}  // namespace koberlin::smith
