#pragma once
// Where things go on the chart's drawing, in SVG user units (the viewBox): the chart disc
// on the left, the caption and legend in a column on its right.

#include "smith/chart_geometry.h"

namespace koberlin::smith {

// The unit circle: Γ = 0 at the centre, Γ = 1 on the right edge, Γ = j at the top.
inline constexpr double kRadius = 400;
inline constexpr double kCentreX = 470;
inline constexpr double kCentreY = 450;

inline constexpr double kLegendX = 950;
inline constexpr double kWidth = 1300;
inline constexpr double kMinHeight = 900;

// A position in the drawing.
struct ChartPoint {
  double x;
  double y;
};

// The position of the reflection coefficient re + j·im; the drawing's y axis points
// down, so a positive imaginary part (an inductive load) is drawn in the upper half.
inline ChartPoint ToChart(double re, double im) {
  return {kCentreX + kRadius * re, kCentreY - kRadius * im};
}

// A reflection coefficient as drawn (PlaceOnDisc).
struct Placed {
  ChartPoint at;
  bool on_rim_instead;  // |Γ| > 1
};

inline Placed Place(double re, double im) {
  const OnDisc placed = PlaceOnDisc(re, im);
  return {ToChart(placed.at.re, placed.at.im), placed.on_rim_instead};
}

}  // namespace koberlin::smith
