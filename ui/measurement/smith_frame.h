#pragma once
// Where the Smith chart view puts the chart: the unit circle centred in the widget with
// room for the labels around it, then zoomed and panned by the user. All in logical
// pixels, so that the drawing is the same at any device pixel ratio.

#include <QPointF>
#include <QSizeF>

#include "smith/chart_geometry.h"

namespace koberlin::measurement {

class SmithFrame {
 public:
  // `zoom` scales about the widget's centre, then `pan` moves the chart.
  SmithFrame(QSizeF size, double zoom, QPointF pan);

  // The unit circle's radius on the widget.
  double Radius() const { return radius_; }
  // Where Γ = 0 is drawn.
  QPointF Centre() const { return centre_; }
  QPointF ToWidget(smith::GammaPoint gamma) const;
  smith::GammaPoint ToGamma(QPointF point) const;

 private:
  QPointF centre_;
  double radius_;
};

// The room left around the unpanned, unzoomed chart for the rim's labels.
inline constexpr double kChartMargin = 40;

}  // namespace koberlin::measurement
