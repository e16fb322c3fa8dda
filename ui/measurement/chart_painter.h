#pragma once
// The Smith chart's printed parts drawn with QPainter from the same geometry and colours
// as the converter's SVG chart (smith/chart_geometry.h, smith/palette.h): the frame, the
// impedance and admittance grids, their labels and the VSWR circle. The labels keep
// their size in pixels while the chart zooms.

#include <QPainter>

#include "smith/smith_chart.h"
#include "ui/measurement/smith_frame.h"

namespace koberlin::measurement {

void DrawGrid(QPainter& painter, const SmithFrame& frame, smith::Grid grid);

// The dashed circle of constant `vswr` (> 1) and its label.
void DrawVswrCircle(QPainter& painter, const SmithFrame& frame, double vswr);

// A pen for a line `width` pixels wide with the SVG's stroke-dasharray `dashes` ("8 5":
// lengths in the drawing's units, here pixels); "" gives a solid line.
QPen ChartPen(const char* colour, double width, const char* dashes);

}  // namespace koberlin::measurement
