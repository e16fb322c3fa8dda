#include "smith/legend.h"

#include <array>
#include <charconv>
#include <cmath>

#include "smith/chart_geometry.h"
#include "smith/marks.h"
#include "svg/svg_text.h"
#include "svg/trace_styles.h"
#include "text/frequency_text.h"

namespace koberlin::smith {
namespace {

constexpr double kLineHeight = 20;
constexpr double kTextX = kLegendX + 24;  // right of the symbols
constexpr const char* kQuietColour = "#5b6573";

// Writes the column line by line, the cursor moving down as it goes.
class LegendWriter {
 public:
  LegendWriter(std::string& out, double y) : out_(out), y_(y) {}

  double y() const { return y_; }
  ChartPoint Symbol() const { return {kLegendX + 8, y_ - 4.5}; }  // on the text's middle
  std::string& out() { return out_; }

  // A line of text at `x`, in the group's style.
  void Line(std::string_view text, double x = kTextX) {
    AppendText({x, y_}, "", text, out_, kColumnBytes);
    y_ += kLineHeight;
  }
  void QuietLine(std::string_view text) {
    out_.append("<g fill=\"").append(kQuietColour).append("\">\n");
    Line(text);
    out_ += "</g>\n";
  }
  void Skip() { y_ += kLineHeight; }  // a line drawn by the caller
  void Gap() { y_ += kLineHeight / 2; }

 private:
  std::string& out_;
  double y_;
};

std::string CountText(std::size_t count) {
  return std::to_string(count);
}

// `value` in fixed point with `decimals` places, "." whatever the locale.
std::string FixedText(double value, int decimals) {
  std::array<char, 64> digits{};
  const auto [end, ec] = std::to_chars(digits.data(), digits.data() + digits.size(), value,
                                       std::chars_format::fixed, decimals);
  return std::string(digits.data(), ec == std::errc() ? end : digits.data());
}

// A short dashed line in the legend, for the dashed lines of the chart.
void AppendDashedSwatch(ChartPoint at, std::string_view colour, std::string_view dashes,
                        std::string& out) {
  out.append("<line stroke=\"")
      .append(colour)
      .append("\" stroke-width=\"1.5\" stroke-dasharray=\"");
  out.append(dashes).append("\"");
  svg::AppendAttribute("x1", at.x - 9, out);
  svg::AppendAttribute("y1", at.y, out);
  svg::AppendAttribute("x2", at.x + 9, out);
  svg::AppendAttribute("y2", at.y, out);
  out += "/>\n";
}

// The circle's VSWR with the |Γ| and return loss it stands for.
void AppendVswrEntry(double vswr, LegendWriter& legend) {
  AppendDashedSwatch(legend.Symbol(), kVswrCircleColour, "5 3", legend.out());
  const double radius = VswrCircleRadius(vswr);
  legend.Line(VswrText(vswr) + ": |\xCE\x93| = " + FixedText(radius, 3) + ", RL " +
              FixedText(-20 * std::log10(radius), 2) + " dB");
}

void AppendMarkerEntries(const ChartData& data, const Trace& trace, std::string_view colour,
                         LegendWriter& legend) {
  for (std::size_t m = 0; m < trace.picks.size(); ++m) {
    const MarkerPick& pick = trace.picks[m];
    if (!pick.found()) continue;
    std::string& out = legend.out();
    AppendPaintGroup(colour, "none", "0", out);
    const ChartPoint symbol = legend.Symbol();
    AppendPointer({symbol.x, symbol.y + 5}, 10, "", out);
    out += "</g>\n";
    std::string head = MarkerName(m) + " " + HertzText(pick.sample.frequency_hz, kDrawingHertz);
    if (pick.distance_hz != 0) {
      head += ", nearest to " + HertzText(data.options.markers_hz[m], kDrawingHertz);
    }
    legend.Line(head);
    for (std::size_t i = 0; i < pick.sample.names.size(); ++i) {
      legend.QuietLine(pick.sample.names[i] + ": " + pick.sample.texts[i]);
    }
  }
}

void AppendPointsEntry(const ChartData& data, LegendWriter& legend) {
  std::string& out = legend.out();
  AppendPaintGroup(kPointColour, "#ffffff", "1", out);
  AppendDot(legend.Symbol(), kPointRadius, "", out);
  out += "</g>\n";
  legend.Line("Entries: " + CountText(data.point_count));
  const std::size_t drawn = data.points.spots().size();
  if (drawn < data.point_count) {
    legend.QuietLine("drawn as " + CountText(drawn) + (drawn == 1 ? " point" : " points") +
                     ", one per spot");
  }
  if (data.points_on_rim > 0) {
    out.append("<g fill=\"#ffffff\" stroke=\"")
        .append(kPointColour)
        .append("\" stroke-width=\"2\">\n");
    AppendDiamond(legend.Symbol(), kPointRadius + 1, "", out);
    out += "</g>\n";
    legend.Line("|\xCE\x93| > 1, drawn on the rim: " + CountText(data.points_on_rim));
  }
}

void AppendFailuresEntry(const ChartData& data, LegendWriter& legend) {
  std::string& out = legend.out();
  const ChartPoint at = legend.Symbol();
  // A cross: these entries have no place on the chart.
  out += "<path fill=\"none\" stroke=\"#b03a2e\" stroke-width=\"2\" d=\"M";
  svg::AppendNumber(at.x - 4, out);
  out += ' ';
  svg::AppendNumber(at.y - 4, out);
  out += " l8 8 m0 -8 l-8 8\"/>\n";
  legend.Line("Not drawn, failed: " + CountText(data.failure_count));
  for (const std::string& label : data.failures_named) legend.QuietLine(label);
  if (data.failure_count > data.failures_named.size()) {
    legend.QuietLine("and " + CountText(data.failure_count - data.failures_named.size()) + " more");
  }
}

void AppendTraceEntry(const ChartData& data, std::size_t index, LegendWriter& legend) {
  const Trace& trace = data.traces[index];
  std::string& out = legend.out();
  const std::string colour = svg::TraceColour(index);
  const ChartPoint swatch = legend.Symbol();
  out.append("<line stroke=\"").append(colour).append("\" stroke-width=\"2.5\"");
  const std::string_view dashes = svg::TraceDashes(index);
  if (!dashes.empty()) out.append(" stroke-dasharray=\"").append(dashes).append("\"");
  svg::AppendAttribute("x1", swatch.x - 8, out);
  svg::AppendAttribute("y1", swatch.y, out);
  svg::AppendAttribute("x2", swatch.x + 8, out);
  svg::AppendAttribute("y2", swatch.y, out);
  out += "/>\n";
  legend.Line(svg::ShortenedInTheMiddle(trace.legend_name, kColumnBytes));
  if (trace.samples == 0) {
    legend.QuietLine("no samples");
    return;
  }
  // The start and end marks as drawn on the chart, each before its frequency.
  const ChartPoint start{kTextX + 6, legend.Symbol().y};
  const ChartPoint end{kTextX + 146, legend.Symbol().y};
  AppendPaintGroup("#ffffff", colour, "2.5", out);
  AppendDot(start, 5, "", out);
  out += "</g>\n";
  AppendPaintGroup(colour, "#ffffff", "1", out);
  AppendSquare(end, 5, "", out);
  out += "</g>\n";
  AppendText({start.x + 11, legend.y()}, "", HertzText(trace.start.frequency_hz, kDrawingHertz),
             out);
  AppendText({end.x + 11, legend.y()}, "", HertzText(trace.end.frequency_hz, kDrawingHertz), out);
  legend.Skip();
  std::string counts = CountText(trace.samples) + (trace.samples == 1 ? " sample" : " samples");
  if (trace.on_rim > 0) counts += ", " + CountText(trace.on_rim) + " on the rim (|\xCE\x93| > 1)";
  legend.QuietLine(counts);
  if (trace.LineStride() > 1) {
    legend.QuietLine("line thinned to 1 point in " + CountText(trace.LineStride()));
  }
  AppendMarkerEntries(data, trace, colour, legend);
}

}  // namespace

double AppendLegend(const ChartData& data, std::string& out) {
  out += "<g id=\"legend\" font-size=\"14\" fill=\"#1d2530\">\n";
  out += "<text x=\"";
  svg::AppendNumber(kLegendX, out);
  out += "\" y=\"44\" font-size=\"22\" font-weight=\"bold\">Smith chart</text>\n";
  LegendWriter legend(out, 70);
  const Grid grid = data.options.grid;
  legend.Line(grid == Grid::kAdmittance ? "Admittance, Y0 = 1/Z0, Z0 = " + data.z0_text
                                        : "Impedance, normalised to Z0 = " + data.z0_text,
              kLegendX);
  out.append("<g fill=\"").append(kQuietColour).append("\">\n");
  if (grid == Grid::kBoth) legend.Line("Dashed: admittance, Y0 = 1/Z0", kLegendX);
  legend.Line("Upper half inductive, lower capacitive", kLegendX);
  out += "</g>\n";
  legend.Gap();

  if (data.options.vswr_circle > 0) {
    AppendVswrEntry(data.options.vswr_circle, legend);
    legend.Gap();
  }

  if (data.point_count > 0 || data.traces.empty()) {
    AppendPointsEntry(data, legend);
    legend.Gap();
  }
  if (data.failure_count > 0) {
    AppendFailuresEntry(data, legend);
    legend.Gap();
  }
  for (std::size_t i = 0; i < data.traces.size(); ++i) {
    AppendTraceEntry(data, i, legend);
    legend.Gap();
  }
  out += "</g>\n";
  return legend.y();
}

}  // namespace koberlin::smith
