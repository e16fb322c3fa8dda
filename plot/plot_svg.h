#pragma once
// The drawing of a frequency plot's gathered data.

#include <iosfwd>

#include "plot/plot_data.h"

namespace koberlin::plot {

// Where things go, in SVG user units (the viewBox): the plot area, its ticks' labels left
// of it and below, the legend under it.
inline constexpr double kWidth = 1200;
inline constexpr double kAreaLeft = 100;
inline constexpr double kAreaTop = 60;
inline constexpr double kAreaWidth = 1000;
inline constexpr double kAreaHeight = 480;

// Writes the SVG document, handing it to `out` in pieces of about a block.
void WritePlotSvg(const PlotData& data, std::ostream& out);

}  // namespace koberlin::plot
