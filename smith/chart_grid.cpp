#include "smith/chart_grid.h"

#include <string_view>
#include <vector>

#include "smith/chart_geometry.h"
#include "smith/chart_layout.h"
#include "smith/marks.h"
#include "smith/palette.h"
#include "svg/svg_text.h"

namespace koberlin::smith {
namespace {

ChartPoint OnChart(GammaPoint gamma) {
  return ToChart(gamma.re, gamma.im);
}

std::string_view AnchorName(TextAnchor anchor) {
  switch (anchor) {
    case TextAnchor::kStart:
      return "start";
    case TextAnchor::kMiddle:
      return "middle";
    case TextAnchor::kEnd:
      break;
  }
  return "end";
}

void AppendPointAttributes(ChartPoint p, std::string_view x_name, std::string_view y_name,
                           std::string& out) {
  svg::AppendAttribute(x_name, p.x, out);
  svg::AppendAttribute(y_name, p.y, out);
}

void AppendCircle(GridCircle circle, std::string& out) {
  out += "<circle";
  AppendPointAttributes(OnChart(circle.centre), "cx", "cy", out);
  svg::AppendAttribute("r", kRadius * circle.radius, out);
  out += "/>\n";
}

void AppendArc(GridArc arc, std::string& out) {
  out += "<path d=\"M";
  const ChartPoint from = OnChart(arc.from);
  svg::AppendNumber(from.x, out);
  out += ' ';
  svg::AppendNumber(from.y, out);
  out += " A";
  svg::AppendNumber(kRadius * arc.radius, out);
  out += ' ';
  svg::AppendNumber(kRadius * arc.radius, out);
  out += arc.clockwise_on_page ? " 0 0 1 " : " 0 0 0 ";
  const ChartPoint to = OnChart(arc.to);
  svg::AppendNumber(to.x, out);
  out += ' ';
  svg::AppendNumber(to.y, out);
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

void AppendFrame(std::string& out) {
  // The real axis (x = 0) and the unit circle (r = 0) are the chart's frame.
  out.append("<g fill=\"none\" stroke=\"").append(kFrameColour);
  out += "\" stroke-width=\"1.5\">\n<line";
  AppendPointAttributes(ToChart(-1, 0), "x1", "y1", out);
  AppendPointAttributes(ToChart(1, 0), "x2", "y2", out);
  out += "/>\n<circle id=\"unit-circle\"";
  AppendPointAttributes(ToChart(0, 0), "cx", "cy", out);
  svg::AppendAttribute("r", kRadius, out);
  out += "/>\n</g>\n";
}

void AppendLabels(const std::vector<ChartLabel>& labels, std::string& out) {
  for (const ChartLabel& label : labels) {
    const ChartPoint at = OnChart(label.at);
    AppendText({at.x + label.dx, at.y + label.dy}, AnchorName(label.anchor), label.text, out);
  }
}

}  // namespace

void AppendGrid(Grid grid, std::string& out) {
  const bool impedance = grid != Grid::kAdmittance;
  const bool admittance = grid != Grid::kImpedance;
  if (impedance) {
    out.append("<g fill=\"none\" stroke=\"").append(kImpedanceGridColour);
    out += "\" stroke-width=\"1\">\n<g id=\"resistance-circles\">\n";
    AppendFamilyLines(GridFamily::kImpedance, out);
  }
  if (admittance) {
    out.append("<g fill=\"none\" stroke=\"").append(kAdmittanceGridColour);
    out.append("\" stroke-width=\"1\" stroke-dasharray=\"").append(kAdmittanceGridDashes);
    out += "\">\n<g id=\"conductance-circles\">\n";
    AppendFamilyLines(GridFamily::kAdmittance, out);
  }
  AppendFrame(out);
  if (impedance) {
    out.append("<g id=\"grid-labels\" font-size=\"13\" fill=\"")
        .append(kFrameColour)
        .append("\">\n");
    AppendLabels(ImpedanceLabels(), out);
    out += "</g>\n";
  }
  if (admittance) {
    out.append("<g id=\"admittance-labels\" font-size=\"12\" fill=\"")
        .append(kAdmittanceLabelColour)
        .append("\">\n");
    AppendLabels(AdmittanceLabels(!impedance), out);
    out += "</g>\n";
  }
}

}  // namespace koberlin::smith
