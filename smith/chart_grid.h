#pragma once
// The printed part of the chart: the unit circle, the constant-resistance circles, the
// constant-reactance arcs, the real axis and their labels.

#include <string>

namespace koberlin::smith {

// Appends the grid as SVG elements, the unit circle as <circle id="unit-circle">.
void AppendGrid(std::string& out);

}  // namespace koberlin::smith
