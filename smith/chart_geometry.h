#pragma once
// The chart's lines in units of the reflection coefficient (Γ = 0 at the centre, the rim
// at |Γ| = 1, Γ = j at the top), apart from any drawing: the SVG here and a window's
// painter scale them to their own size.
//
// The admittance grid is the impedance grid turned half a turn about the centre: a load
// of normalised admittance y has Γ = (1 - y)/(1 + y), the Γ of the impedance y negated.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace koberlin::smith {

struct GammaPoint {
  double re;
  double im;
};

// Which grid a circle or arc belongs to: impedance (r, x) or admittance (g, b).
enum class GridFamily { kImpedance, kAdmittance };

// The values printed on paper charts of this size; 0 is the unit circle itself.
struct GridValue {
  double value;
  std::string_view text;
};
inline constexpr std::array<GridValue, 5> kGridValues = {
    {{0.2, "0.2"}, {0.5, "0.5"}, {1, "1"}, {2, "2"}, {5, "5"}}};

struct GridCircle {
  GammaPoint centre;
  double radius;
};

// The circle of constant normalised resistance (or conductance) `value` >= 0: centre
// r/(1 + r) on the real axis, radius 1/(1 + r), touching the rim at Γ = 1 (at Γ = -1 for
// a conductance).
GridCircle RealPartCircle(GridFamily family, double value);

// Where that circle crosses the real axis away from the rim: (r - 1)/(r + 1), or its
// negative for a conductance.
double RealPartCrossing(GridFamily family, double value);

// The part inside the rim of the circle of constant normalised reactance (or
// susceptance) `value` != 0: from `from` on the rim to `to` (Γ = 1, or Γ = -1 for a
// susceptance), on a circle of `radius` that meets the rim at right angles, so the part
// inside is the shorter arc. It turns clockwise on a page whose y axis points down
// (SVG's sweep flag 1) when `clockwise_on_page`.
struct GridArc {
  GammaPoint from;
  GammaPoint to;
  double radius;
  bool clockwise_on_page;
};
GridArc ImaginaryPartArc(GridFamily family, double value);

// |Γ| on the circle of constant VSWR `vswr` > 1: (VSWR - 1)/(VSWR + 1).
double VswrCircleRadius(double vswr);
// "VSWR 2", the number in its shortest form.
std::string VswrText(double vswr);

// A lossless load (a pure reactance) has |Γ| = 1, but the stored value of a computed Γ
// may lie a few units of its last digit outside: up to this far, it is on the rim.
inline constexpr double kRimTolerance = 1e-9;

// A reflection coefficient as a chart shows it: outside the unit circle (an active load)
// it is pulled in along its own angle onto the rim.
struct OnDisc {
  GammaPoint at;
  bool on_rim_instead;  // |Γ| > 1
};
OnDisc PlaceOnDisc(double re, double im);

// A label of the grid or of the VSWR circle. Its text's anchor lies `dx`, `dy` from the
// chart point `at`, in units of the SVG drawing (y down), whose labels are 12 to 13 units
// high: a drawing with another font scales the offsets with its font, not with the chart.
enum class TextAnchor { kStart, kMiddle, kEnd };
struct ChartLabel {
  GammaPoint at;
  double dx;
  double dy;
  TextAnchor anchor;
  std::string text;
};

// The impedance labels: the resistances on the real axis, just right of where each
// circle crosses it, and the reactances outside the rim in line with each arc's end.
std::vector<ChartLabel> ImpedanceLabels();
// The conductances below the real axis, just left of each crossing; the susceptances
// outside the rim when the admittance grid is `alone`, else inside it, where the
// impedance labels are not.
std::vector<ChartLabel> AdmittanceLabels(bool alone);
// The VSWR circle's name at its upper left.
ChartLabel VswrCircleLabel(double vswr);

}  // namespace koberlin::smith
