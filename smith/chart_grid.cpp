#include "smith/chart_grid.h"

#include <array>
#include <string_view>

#include "smith/chart_layout.h"
#include "smith/marks.h"
#include "smith/svg_text.h"

namespace koberlin::smith {
namespace {

// The values printed on paper charts of this size; r = 0 is the unit circle itself.
struct GridValue {
  double value;
  std::string_view text;
};
constexpr std::array<GridValue, 5> kGridValues = {
    {{0.2, "0.2"}, {0.5, "0.5"}, {1, "1"}, {2, "2"}, {5, "5"}}};

constexpr std::string_view kMinus = "\xE2\x88\x92";  // U+2212, the typographic minus

void AppendPointAttributes(ChartPoint p, std::string_view x_name, std::string_view y_name,
                           std::string& out) {
  AppendAttribute(x_name, p.x, out);
  AppendAttribute(y_name, p.y, out);
}

// The circle of normalised resistance r: centre r/(1+r) on the real axis, radius 1/(1+r);
// every one touches the rim at Γ = 1.
void AppendResistanceCircle(double r, std::string& out) {
  out += "<circle";
  AppendPointAttributes(ToChart(r / (1 + r), 0), "cx", "cy", out);
  AppendAttribute("r", kRadius / (1 + r), out);
  out += "/>\n";
}

// The point where the arc of normalised reactance x meets the rim.
ChartPoint RimPointOfReactance(double x) {
  const double d = x * x + 1;
  return ToChart((x * x - 1) / d, 2 * x / d);
}

// The arc of normalised reactance x: part of the circle of radius 1/|x| about 1 + j/x,
// from the rim to Γ = 1. The circle crosses the rim at right angles, so the part inside
// is the shorter arc; it turns clockwise on the page for x < 0.
void AppendReactanceArc(double x, std::string& out) {
  out += "<path d=\"M";
  const ChartPoint from = RimPointOfReactance(x);
  AppendNumber(from.x, out);
  out += ' ';
  AppendNumber(from.y, out);
  out += " A";
  const double radius = kRadius / (x < 0 ? -x : x);
  AppendNumber(radius, out);
  out += ' ';
  AppendNumber(radius, out);
  out += x < 0 ? " 0 0 1 " : " 0 0 0 ";
  const ChartPoint to = ToChart(1, 0);
  AppendNumber(to.x, out);
  out += ' ';
  AppendNumber(to.y, out);
  out += "\"/>\n";
}

// Reactance labels sit just outside the rim, in line with the arc's end; half a cap
// height lower so that the text's middle, not its baseline, is on that line.
void AppendReactanceLabel(double x, std::string_view text, std::string& out) {
  const ChartPoint rim = RimPointOfReactance(x);
  const double dx = (rim.x - kCentreX) / kRadius;
  const double dy = (rim.y - kCentreY) / kRadius;
  constexpr double kGap = 10;
  constexpr double kHalfCapHeight = 4.5;
  const ChartPoint at{rim.x + kGap * dx, rim.y + kGap * dy + kHalfCapHeight + 4 * dy};
  const std::string_view anchor = dx > 0.2 ? "start" : dx < -0.2 ? "end" : "middle";
  AppendText(at, anchor, text, out);
}

}  // namespace

void AppendGrid(std::string& out) {
  out += "<g fill=\"none\" stroke=\"#b4bcc8\" stroke-width=\"1\">\n<g id=\"resistance-circles\">\n";
  for (const GridValue& r : kGridValues) AppendResistanceCircle(r.value, out);
  out += "</g>\n<g id=\"reactance-arcs\">\n";
  for (const GridValue& x : kGridValues) {
    AppendReactanceArc(x.value, out);
    AppendReactanceArc(-x.value, out);
  }
  out += "</g>\n</g>\n";

  // The real axis (x = 0) and the unit circle (r = 0) are the chart's frame.
  out += "<g fill=\"none\" stroke=\"#4a5360\" stroke-width=\"1.5\">\n<line";
  AppendPointAttributes(ToChart(-1, 0), "x1", "y1", out);
  AppendPointAttributes(ToChart(1, 0), "x2", "y2", out);
  out += "/>\n<circle id=\"unit-circle\"";
  AppendPointAttributes(ToChart(0, 0), "cx", "cy", out);
  AppendAttribute("r", kRadius, out);
  out += "/>\n</g>\n";

  out += "<g id=\"grid-labels\" font-size=\"13\" fill=\"#4a5360\">\n";
  // Resistance labels on the real axis, just right of where each circle crosses it.
  AppendText({ToChart(-1, 0).x - 6, kCentreY + 4.5}, "end", "0", out);
  for (const GridValue& r : kGridValues) {
    const double crossing = ToChart((r.value - 1) / (r.value + 1), 0).x;
    AppendText({crossing + 3, kCentreY - 4}, "start", r.text, out);
  }
  AppendText({ToChart(1, 0).x + 6, kCentreY + 4.5}, "start", "\xE2\x88\x9E", out);  // ∞
  for (const GridValue& x : kGridValues) {
    AppendReactanceLabel(x.value, std::string("+j").append(x.text), out);
    AppendReactanceLabel(-x.value, std::string(kMinus).append("j").append(x.text), out);
  }
  out += "</g>\n";
}

}  // namespace koberlin::smith
