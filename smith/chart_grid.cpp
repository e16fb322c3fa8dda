#include "smith/chart_grid.h"

#include <string_view>

#include "smith/chart_geometry.h"
#include "smith/chart_layout.h"
#include "smith/marks.h"
#include "smith/svg_text.h"

namespace koberlin::smith {
namespace {

constexpr std::string_view kMinus = "\xE2\x88\x92";  // U+2212, the typographic minus
constexpr std::string_view kInfinity = "\xE2\x88\x9E";

ChartPoint OnChart(GammaPoint gamma) {
  return ToChart(gamma.re, gamma.im);
}

void AppendPointAttributes(ChartPoint p, std::string_view x_name, std::string_view y_name,
                           std::string& out) {
  AppendAttribute(x_name, p.x, out);
  AppendAttribute(y_name, p.y, out);
}

void AppendCircle(GridCircle circle, std::string& out) {
  out += "<circle";
  AppendPointAttributes(OnChart(circle.centre), "cx", "cy", out);
  AppendAttribute("r", kRadius * circle.radius, out);
  out += "/>\n";
}

void AppendArc(GridArc arc, std::string& out) {
  out += "<path d=\"M";
  const ChartPoint from = OnChart(arc.from);
  AppendNumber(from.x, out);
  out += ' ';
  AppendNumber(from.y, out);
  out += " A";
  AppendNumber(kRadius * arc.radius, out);
  out += ' ';
  AppendNumber(kRadius * arc.radius, out);
  out += arc.clockwise_on_page ? " 0 0 1 " : " 0 0 0 ";
  const ChartPoint to = OnChart(arc.to);
  AppendNumber(to.x, out);
  out += ' ';
  AppendNumber(to.y, out);
  out += "\"/>\n";
}

void AppendFamilyLines(GridFamily family, std::string& out) {
  for (const GridValue& v : kGridValues) AppendCircle(RealPartCircle(family, v.value), out);
  out += family == GridFamily::kImpedance ? "</g>\n<g id=\"reactance-arcs\">\n"
                                          : "</g>\n<g id=\"susceptance-arcs\">\n";
  for (const GridValue& v : kGridValues) {
    AppendArc(ImaginaryPartArc(family, v.value), out);
    AppendArc(ImaginaryPartArc(family, -v.value), out);
  }
  out += "</g>\n</g>\n";
}

// Labels of the imaginary parts sit `gap` units outside the rim (inside for a negative
// gap), in line with the arc's end; half a cap height lower so that the text's middle,
// not its baseline, is on that line.
void AppendImaginaryPartLabel(GridFamily family, double value, std::string_view text, double gap,
                              std::string& out) {
  const ChartPoint rim = OnChart(ImaginaryPartArc(family, value).from);
  const double dx = (rim.x - kCentreX) / kRadius;
  const double dy = (rim.y - kCentreY) / kRadius;
  constexpr double kHalfCapHeight = 4.5;
  const ChartPoint at{rim.x + gap * dx, rim.y + gap * dy + kHalfCapHeight + 4 * dy};
  const double outward = gap > 0 ? dx : -dx;
  const std::string_view anchor = outward > 0.2 ? "start" : outward < -0.2 ? "end" : "middle";
  AppendText(at, anchor, text, out);
}

void AppendImaginaryPartLabels(GridFamily family, double gap, std::string& out) {
  for (const GridValue& v : kGridValues) {
    AppendImaginaryPartLabel(family, v.value, std::string("+j").append(v.text), gap, out);
    AppendImaginaryPartLabel(family, -v.value, std::string(kMinus).append("j").append(v.text), gap,
                             out);
  }
}

void AppendFrame(std::string& out) {
  // The real axis (x = 0) and the unit circle (r = 0) are the chart's frame.
  out += "<g fill=\"none\" stroke=\"#4a5360\" stroke-width=\"1.5\">\n<line";
  AppendPointAttributes(ToChart(-1, 0), "x1", "y1", out);
  AppendPointAttributes(ToChart(1, 0), "x2", "y2", out);
  out += "/>\n<circle id=\"unit-circle\"";
  AppendPointAttributes(ToChart(0, 0), "cx", "cy", out);
  AppendAttribute("r", kRadius, out);
  out += "/>\n</g>\n";
}

// The impedance labels: the resistances on the real axis, just right of where each
// circle crosses it, and the reactances outside the rim.
void AppendImpedanceLabels(std::string& out) {
  out += "<g id=\"grid-labels\" font-size=\"13\" fill=\"#4a5360\">\n";
  AppendText({ToChart(-1, 0).x - 6, kCentreY + 4.5}, "end", "0", out);
  for (const GridValue& r : kGridValues) {
    const double crossing = ToChart(RealPartCrossing(GridFamily::kImpedance, r.value), 0).x;
    AppendText({crossing + 3, kCentreY - 4}, "start", r.text, out);
  }
  AppendText({ToChart(1, 0).x + 6, kCentreY + 4.5}, "start", kInfinity, out);
  AppendImaginaryPartLabels(GridFamily::kImpedance, 10, out);
  out += "</g>\n";
}

// The admittance grid's own colour and dashes tell it from the impedance grid.
constexpr std::string_view kAdmittanceColour = "#d9a384";
constexpr std::string_view kAdmittanceLabelColour = "#a0522d";

// The conductances below the real axis, just left of each crossing; the susceptances
// outside the rim, or inside it where the impedance labels are already outside.
void AppendAdmittanceLabels(bool alone, std::string& out) {
  out.append("<g id=\"admittance-labels\" font-size=\"12\" fill=\"")
      .append(kAdmittanceLabelColour)
      .append("\">\n");
  if (alone) {
    AppendText({ToChart(-1, 0).x - 6, kCentreY + 4.5}, "end", kInfinity, out);
    AppendText({ToChart(1, 0).x + 6, kCentreY + 4.5}, "start", "0", out);
  }
  for (const GridValue& g : kGridValues) {
    const double crossing = ToChart(RealPartCrossing(GridFamily::kAdmittance, g.value), 0).x;
    AppendText({crossing - 3, kCentreY + 14}, "end", g.text, out);
  }
  AppendImaginaryPartLabels(GridFamily::kAdmittance, alone ? 10 : -14, out);
  out += "</g>\n";
}

}  // namespace

void AppendGrid(Grid grid, std::string& out) {
  const bool impedance = grid != Grid::kAdmittance;
  const bool admittance = grid != Grid::kImpedance;
  if (impedance) {
    out +=
        "<g fill=\"none\" stroke=\"#b4bcc8\" stroke-width=\"1\">\n<g id=\"resistance-circles\">\n";
    AppendFamilyLines(GridFamily::kImpedance, out);
  }
  if (admittance) {
    out.append("<g fill=\"none\" stroke=\"").append(kAdmittanceColour);
    out += "\" stroke-width=\"1\" stroke-dasharray=\"5 3\">\n<g id=\"conductance-circles\">\n";
    AppendFamilyLines(GridFamily::kAdmittance, out);
  }
  AppendFrame(out);
  if (impedance) AppendImpedanceLabels(out);
  if (admittance) AppendAdmittanceLabels(!impedance, out);
}

}  // namespace koberlin::smith
