#include "smith/marks.h"

#include "svg/svg_text.h"

namespace koberlin::smith {
namespace {

// Ends an element opened as "<name ...": self-closed, or with a <title> child.
void CloseMark(std::string_view element, std::string_view title, std::string& out) {
  if (title.empty()) {
    out += "/>\n";
    return;
  }
  out.append("><title>").append(title).append("</title></").append(element).append(">\n");
}

}  // namespace

void AppendPaintGroup(std::string_view fill, std::string_view stroke, std::string_view stroke_width,
                      std::string& out) {
  out.append("<g fill=\"").append(fill).append("\" stroke=\"").append(stroke);
  out.append("\" stroke-width=\"").append(stroke_width).append("\">\n");
}

void AppendDot(ChartPoint at, double radius, std::string_view title, std::string& out) {
  out += "<circle";
  svg::AppendAttribute("cx", at.x, out);
  svg::AppendAttribute("cy", at.y, out);
  svg::AppendAttribute("r", radius, out);
  CloseMark("circle", title, out);
}

void AppendDiamond(ChartPoint at, double radius, std::string_view title, std::string& out) {
  out += "<path d=\"M";
  svg::AppendNumber(at.x, out);
  out += ' ';
  svg::AppendNumber(at.y - radius, out);
  const auto step = [&](double dx, double dy) {
    out += " l";
    svg::AppendNumber(dx, out);
    out += ' ';
    svg::AppendNumber(dy, out);
  };
  step(radius, radius);
  step(-radius, radius);
  step(-radius, -radius);
  out += " z\"";
  CloseMark("path", title, out);
}

void AppendSquare(ChartPoint at, double half_side, std::string_view title, std::string& out) {
  out += "<rect";
  svg::AppendAttribute("x", at.x - half_side, out);
  svg::AppendAttribute("y", at.y - half_side, out);
  svg::AppendAttribute("width", 2 * half_side, out);
  svg::AppendAttribute("height", 2 * half_side, out);
  CloseMark("rect", title, out);
}

void AppendPointer(ChartPoint at, double height, std::string_view title, std::string& out) {
  out += "<path d=\"M";
  svg::AppendNumber(at.x, out);
  out += ' ';
  svg::AppendNumber(at.y, out);
  out += " l";
  svg::AppendNumber(-height / 2, out);
  out += ' ';
  svg::AppendNumber(-height, out);
  out += " h";
  svg::AppendNumber(height, out);
  out += " z\"";
  CloseMark("path", title, out);
}

void AppendText(ChartPoint at, std::string_view anchor, std::string_view text, std::string& out,
                std::size_t max_bytes) {
  out += "<text";
  svg::AppendAttribute("x", at.x, out);
  svg::AppendAttribute("y", at.y, out);
  if (!anchor.empty()) out.append(" text-anchor=\"").append(anchor).append("\"");
  out += '>';
  svg::AppendXmlText(text, out, max_bytes);
  out += "</text>\n";
}

}  // namespace koberlin::smith
