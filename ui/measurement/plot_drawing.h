#pragma once
// Draws the frequency plot from its traces and axes: hands Qt Charts at most two points
// per pixel column of each trace (the least and the greatest value there,
// column_merge.h) and draws each trace's line broken where its samples have no value, the
// shading of the bands that meet the limit, the band selected, the limit line and the
// markers. Drawn again when the view is zoomed or resized.

#include <QGraphicsItem>
#include <optional>
#include <span>
#include <vector>

#include "bands/band_finder.h"
#include "sweep/sample_ref.h"

class QChart;

namespace koberlin::measurement {

class PlotAxes;
class PlotTraces;

class PlotDrawing {
 public:
  explicit PlotDrawing(QChart& chart) : chart_(chart) {}

  // The axes' range drawn, in `ratio` device pixels to the logical one.
  void Draw(const PlotAxes& axes, const PlotTraces& traces, std::span<const sweep::Marker> markers,
            const std::optional<bands::Band>& selected, double ratio);

 private:
  // A ring on each marker's sample in its trace's colour, and the letter beside it.
  void DrawMarkers(const PlotAxes& axes, const PlotTraces& traces,
                   std::span<const sweep::Marker> markers);

  QChart& chart_;
  std::vector<QGraphicsItem*> marker_items_;  // the chart's, made afresh by each drawing
};

}  // namespace koberlin::measurement
