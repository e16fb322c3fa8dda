#include "smith/chart_geometry.h"

namespace koberlin::smith {
namespace {

// +1 for the impedance grid, -1 for the admittance grid: its half turn about the centre.
double Turn(GridFamily family) {
  return family == GridFamily::kImpedance ? 1 : -1;
}

}  // namespace

GridCircle RealPartCircle(GridFamily family, double value) {
  return {{Turn(family) * value / (1 + value), 0}, 1 / (1 + value)};
}

double RealPartCrossing(GridFamily family, double value) {
  return Turn(family) * (value - 1) / (value + 1);
}

GridArc ImaginaryPartArc(GridFamily family, double value) {
  const double d = value * value + 1;
  const double turn = Turn(family);
  // A half turn keeps the sense of rotation: the arc turns as the impedance arc does.
  return {{turn * (value * value - 1) / d, turn * 2 * value / d},
          {turn, 0},
          1 / (value < 0 ? -value : value),
          value < 0};
}

double VswrCircleRadius(double vswr) {
  return (vswr - 1) / (vswr + 1);
}

}  // namespace koberlin::smith
