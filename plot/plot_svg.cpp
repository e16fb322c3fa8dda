#include "plot/plot_svg.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "io/block_size.h"
#include "plot/display_columns.h"
#include "plot/plot_geometry.h"
#include "svg/svg_text.h"
#include "svg/trace_styles.h"
#include "text/frequency_text.h"

namespace koberlin::plot {
namespace {

constexpr const char* kGridColour = "#d5dae1";
constexpr const char* kAxisColour = "#4a5360";
constexpr const char* kLimitColour = "#b03a2e";
constexpr const char* kMarkedColour = "#1d2530";
constexpr double kLegendTop = kAreaTop + kAreaHeight + 80;
constexpr double kLegendLine = 22;
// Vertices per <polyline>: viewers draw long lines faster in pieces.
constexpr std::size_t kVerticesPerPolyline = 4000;
// Up to this many vertices, a trace's samples are dots; past it they would hide the line,
// and their tooltips hang on invisible marks.
constexpr std::size_t kMostVisibleDots = 300;

void Flush(std::string& pending, std::ostream& out) {
  out << pending;
  pending.clear();
}

void AppendLine(double x1, double y1, double x2, double y2, std::string& out) {
  out += "<line";
  svg::AppendAttribute("x1", x1, out);
  svg::AppendAttribute("y1", y1, out);
  svg::AppendAttribute("x2", x2, out);
  svg::AppendAttribute("y2", y2, out);
  out += "/>\n";
}

void AppendText(double x, double y, std::string_view anchor, std::string_view text,
                std::string& out) {
  out += "<text";
  svg::AppendAttribute("x", x, out);
  svg::AppendAttribute("y", y, out);
  if (!anchor.empty()) out.append(" text-anchor=\"").append(anchor).append("\"");
  out += '>';
  svg::AppendXmlText(text, out);
  out += "</text>\n";
}

std::string Count(std::size_t n, std::string_view one, std::string_view many) {
  return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

// The bands where traces meet the limit, shaded behind everything else.
void AppendBands(const PlotData& data, const PlotGeometry& at, std::string& out) {
  const auto clamp_x = [&](double hz) {
    return std::clamp(at.X(hz), kAreaLeft, kAreaLeft + kAreaWidth);
  };
  if (std::any_of(data.traces.begin(), data.traces.end(),
                  [](const PlotTrace& trace) { return !trace.passing.empty(); })) {
    out += "<g id=\"passing-bands\" fill-opacity=\"0.13\">\n";
    for (const PlotTrace& trace : data.traces) {
      for (const FrequencyBand& band : trace.passing) {
        const double left = clamp_x(band.low_hz);
        out.append("<rect fill=\"").append(svg::TraceColour(*trace.column_set));
        out += '"';
        svg::AppendAttribute("x", left, out);
        svg::AppendAttribute("y", kAreaTop, out);
        svg::AppendAttribute("width", std::max(clamp_x(band.high_hz) - left, 1.0), out);
        svg::AppendAttribute("height", kAreaHeight, out);
        out += "><title>";
        svg::AppendXmlText(trace.name + " meets the limit from " +
                               HertzText(band.low_hz, kDrawingHertz) + " to " +
                               HertzText(band.high_hz, kDrawingHertz),
                           out);
        out += "</title></rect>\n";
      }
    }
    out += "</g>\n";
  }
}

// The grid at the ticks, their labels and the axes' titles.
void AppendGrid(const PlotData& data, const PlotGeometry& at, std::string& out) {
  out.append("<g id=\"grid\" stroke=\"").append(kGridColour).append("\" stroke-width=\"1\">\n");
  for (const Tick& tick : at.frequency_ticks()) {
    const double x = at.X(tick.value);
    AppendLine(x, kAreaTop, x, kAreaTop + kAreaHeight, out);
  }
  for (const Tick& tick : at.value_ticks()) {
    const double y = at.Y(tick.value);
    AppendLine(kAreaLeft, y, kAreaLeft + kAreaWidth, y, out);
  }
  out += "</g>\n";

  out.append("<g id=\"frequency-ticks\" font-size=\"13\" fill=\"").append(kAxisColour);
  out += "\">\n";
  for (const Tick& tick : at.frequency_ticks()) {
    if (tick.labelled) {
      AppendText(at.X(tick.value), kAreaTop + kAreaHeight + 20, "middle",
                 HertzText(tick.value, kDrawingHertz), out);
    }
  }
  out += "</g>\n";
  out.append("<g id=\"value-ticks\" font-size=\"13\" fill=\"").append(kAxisColour);
  out += "\">\n";
  for (const Tick& tick : at.value_ticks()) {
    AppendText(kAreaLeft - 8, at.Y(tick.value) + 4.5, "end", TickText(tick.value), out);
  }
  out += "</g>\n";

  out.append("<g id=\"axis-titles\" font-size=\"15\" fill=\"").append(kAxisColour);
  out += "\">\n";
  AppendText(kAreaLeft + kAreaWidth / 2, kAreaTop + kAreaHeight + 48, "middle",
             data.scale == FrequencyScale::kLog ? "Frequency (log scale)" : "Frequency", out);
  const double middle = kAreaTop + kAreaHeight / 2;
  out += "<text";
  svg::AppendAttribute("x", 30, out);
  svg::AppendAttribute("y", middle, out);
  out += " text-anchor=\"middle\" transform=\"rotate(-90 30 ";
  svg::AppendNumber(middle, out);
  out += ")\">";
  const QuantityAxis& axis = AxisOf(data.quantity);
  svg::AppendXmlText(axis.title, out);
  if (axis.downwards) svg::AppendXmlText(" \xE2\x86\x93", out);  // the axis points down
  out += "</text>\n</g>\n";
}

// The marked band's edges and the limit line, over the grid and under the traces.
void AppendLimit(const PlotData& data, const PlotGeometry& at, std::string& out) {
  if (data.marked) {
    out.append("<g id=\"marked-band\" stroke=\"").append(kMarkedColour);
    out += "\" stroke-width=\"1.5\" stroke-dasharray=\"2 3\">\n";
    for (const double hz : {data.marked->low_hz, data.marked->high_hz}) {
      const double x = at.X(hz);
      if (x >= kAreaLeft - 0.5 && x <= kAreaLeft + kAreaWidth + 0.5) {
        AppendLine(x, kAreaTop, x, kAreaTop + kAreaHeight, out);
      }
    }
    out += "</g>\n";
  }
  if (data.limit && std::isfinite(*data.limit)) {
    out.append("<g id=\"limit\" stroke=\"").append(kLimitColour);
    out += "\" stroke-width=\"2\" stroke-dasharray=\"10 5\">\n";
    const double y = at.Y(*data.limit);
    out += "<line";
    svg::AppendAttribute("x1", kAreaLeft, out);
    svg::AppendAttribute("y1", y, out);
    svg::AppendAttribute("x2", kAreaLeft + kAreaWidth, out);
    svg::AppendAttribute("y2", y, out);
    out += "><title>";
    svg::AppendXmlText("limit: " + data.limit_label, out);
    out += "</title></line>\n</g>\n";
  }
}

// A drawn column's mark: its extreme's tooltip, and how many samples it stands for.
void AppendMark(const PlotData& data, const DisplayColumn& column, const Extreme& extreme,
                bool least, const PlotGeometry& at, std::string& out) {
  out += "<circle";
  svg::AppendAttribute("cx", at.X(extreme.hz), out);
  svg::AppendAttribute("cy", at.Y(extreme.value), out);
  out += " r=\"3\"><title>";
  out += extreme.title;
  if (column.samples > 1) {
    const bool alike = column.least->value == column.greatest->value;
    out += "\n(";
    if (alike) {
      out += "all ";
    } else {
      out += least ? "the least " : "the greatest ";
      svg::AppendXmlText(AxisOf(data.quantity).name, out);
      out += " of ";
    }
    out += Count(column.samples, "sample", "samples");
    out.append(" here, ").append(HertzText(column.low_hz, kDrawingHertz)).append(" to ");
    out += HertzText(column.high_hz, kDrawingHertz);
    if (alike) out += ", alike";
    out += ')';
  }
  out += "</title></circle>\n";
}

void WriteTrace(const PlotData& data, std::size_t index, const PlotGeometry& at, std::size_t first,
                std::size_t group, std::string& out, std::ostream& stream) {
  const PlotTrace& trace = data.traces[index];
  if (!trace.column_set || trace.samples == 0) return;
  const std::vector<DisplayColumn> columns =
      GroupColumns(data.grid.columns(*trace.column_set), first, group);
  const std::string colour = svg::TraceColour(*trace.column_set);
  out.append("<g id=\"trace-").append(std::to_string(index + 1)).append("\">\n");
  out.append("<g fill=\"none\" stroke=\"").append(colour);
  out += "\" stroke-width=\"2\" stroke-linejoin=\"round\" stroke-linecap=\"round\"";
  const std::string_view dashes = svg::TraceDashes(*trace.column_set);
  if (!dashes.empty()) out.append(" stroke-dasharray=\"").append(dashes).append("\"");
  out += ">\n";
  // The extremes of each column in the order of their frequencies.
  std::size_t vertices = 0;
  const auto add_vertex = [&](const Extreme& extreme) {
    if (vertices % kVerticesPerPolyline == 0) {
      if (vertices > 0) {
        out += "\"/>\n";
        if (out.size() >= io::kBlockSize) Flush(out, stream);
      }
      out += "<polyline points=\"";
    } else {
      out += ' ';
    }
    svg::AppendNumber(at.X(extreme.hz), out);
    out += ',';
    svg::AppendNumber(at.Y(extreme.value), out);
    ++vertices;
  };
  const auto in_order = [](const DisplayColumn& column, auto&& visit) {
    const bool least_first = column.least->hz <= column.greatest->hz;
    visit(least_first ? *column.least : *column.greatest, least_first);
    if (column.least->value != column.greatest->value) {
      visit(least_first ? *column.greatest : *column.least, !least_first);
    }
  };
  for (const DisplayColumn& column : columns) {
    in_order(column, [&](const Extreme& extreme, bool) {
      add_vertex(extreme);
      // A polyline piece ends on the vertex the next one starts from.
      if (vertices % kVerticesPerPolyline == 0) add_vertex(extreme);
    });
  }
  if (vertices > 0) out += "\"/>\n";
  out += "</g>\n";
  out.append("<g fill=\"").append(colour).append("\"");
  if (vertices > kMostVisibleDots) out += " fill-opacity=\"0\"";
  out += ">\n";
  for (const DisplayColumn& column : columns) {
    in_order(column, [&](const Extreme& extreme, bool least) {
      AppendMark(data, column, extreme, least, at, out);
      if (out.size() >= io::kBlockSize) Flush(out, stream);
    });
  }
  out += "</g>\n</g>\n";
}

// The traces' names and counts, the limit and the bands; returns the y just below.
double AppendLegend(const PlotData& data, bool merged, std::string& out) {
  out += "<g id=\"legend\" font-size=\"14\" fill=\"#1d2530\">\n";
  double y = kLegendTop;
  const auto swatch = [&](std::string_view colour, std::string_view dashes) {
    out.append("<line stroke=\"").append(colour).append("\" stroke-width=\"2.5\"");
    if (!dashes.empty()) out.append(" stroke-dasharray=\"").append(dashes).append("\"");
    svg::AppendAttribute("x1", kAreaLeft, out);
    svg::AppendAttribute("y1", y - 5, out);
    svg::AppendAttribute("x2", kAreaLeft + 30, out);
    svg::AppendAttribute("y2", y - 5, out);
    out += "/>\n";
  };
  std::size_t not_drawn = 0;
  for (const PlotTrace& trace : data.traces) {
    if (!trace.column_set) {
      ++not_drawn;
      continue;
    }
    swatch(svg::TraceColour(*trace.column_set), svg::TraceDashes(*trace.column_set));
    std::string line = svg::ShortenedInTheMiddle(trace.name, 60) + ": " +
                       Count(trace.samples, "sample", "samples");
    if (trace.failures > 0)
      line += ", " + Count(trace.failures, "failed", "failed") + " (not drawn)";
    if (trace.off_axis > 0) {
      line += ", " + Count(trace.off_axis, "at 0 Hz or below", "at 0 Hz or below") +
              " (not on a log axis)";
    }
    if (trace.stand_ins > 0) {
      line +=
          ", " + Count(trace.stand_ins, "unbounded", "unbounded") + " (drawn at the axis's end)";
    }
    AppendText(kAreaLeft + 40, y, "", line, out);
    y += kLegendLine;
  }
  if (not_drawn > 0) {
    AppendText(kAreaLeft + 40, y, "",
               Count(not_drawn, "more trace", "more traces") +
                   " not drawn: more than the colours and dashes can tell apart",
               out);
    y += kLegendLine;
  }
  if (data.limit && std::isfinite(*data.limit)) {
    swatch(kLimitColour, "10 5");
    AppendText(kAreaLeft + 40, y, "", "limit: " + data.limit_label, out);
    y += kLegendLine;
  }
  if (std::any_of(data.traces.begin(), data.traces.end(),
                  [](const PlotTrace& trace) { return !trace.passing.empty(); })) {
    out += "<rect fill=\"#8a939e\" fill-opacity=\"0.3\"";
    svg::AppendAttribute("x", kAreaLeft, out);
    svg::AppendAttribute("y", y - 13, out);
    svg::AppendAttribute("width", 30, out);
    svg::AppendAttribute("height", 14, out);
    out += "/>\n";
    AppendText(kAreaLeft + 40, y, "", "shaded: where a trace meets the limit, in its colour", out);
    y += kLegendLine;
  }
  if (data.marked) {
    swatch(kMarkedColour, "2 3");
    AppendText(kAreaLeft + 40, y, "",
               "band " + HertzText(data.marked->low_hz, kDrawingHertz) + " to " +
                   HertzText(data.marked->high_hz, kDrawingHertz),
               out);
    y += kLegendLine;
  }
  if (merged) {
    out.append("<g fill=\"#5b6573\">\n");
    AppendText(kAreaLeft, y, "",
               "Samples closer than a pixel are merged; each column keeps its least and "
               "greatest value, drawn in the order of their frequencies.",
               out);
    out += "</g>\n";
    y += kLegendLine;
  }
  out += "</g>\n";
  return y;
}

}  // namespace

void WritePlotSvg(const PlotData& data, std::ostream& stream) {
  const PlotGeometry at(data);
  // The used columns of all traces, which share the grid.
  std::size_t first = ColumnGrid::kColumns;
  std::size_t last = 0;
  for (std::size_t t = 0; t < data.grid.trace_count(); ++t) {
    const std::vector<Column>& columns = data.grid.columns(t);
    for (std::size_t i = 0; i < columns.size(); ++i) {
      if (columns[i].samples == 0) continue;
      first = std::min(first, i);
      last = std::max(last, i);
    }
  }
  const std::size_t group = first <= last ? GroupSize(first, last, kAreaWidth) : 1;
  // The legend says so only where a drawn column does stand for several samples.
  bool merged = false;
  for (std::size_t t = 0; t < data.grid.trace_count() && !merged; ++t) {
    for (const DisplayColumn& column : GroupColumns(data.grid.columns(t), first, group)) {
      merged = merged || column.samples > 1;
    }
  }

  std::string legend;
  const double height = AppendLegend(data, merged, legend) + 10;

  std::string out;
  svg::AppendSvgStart(kWidth, height, out);
  out += "<title>";
  const QuantityAxis& axis = AxisOf(data.quantity);
  std::string heading(axis.title);
  heading += " against frequency";
  svg::AppendXmlText(heading, out);
  out += "</title>\n<rect";
  svg::AppendAttribute("width", kWidth, out);
  svg::AppendAttribute("height", height, out);
  out += " fill=\"#ffffff\"/>\n";
  out += "<g font-size=\"18\" fill=\"#1d2530\">\n";
  AppendText(kAreaLeft, 35, "", heading, out);
  out += "</g>\n";
  AppendBands(data, at, out);
  AppendGrid(data, at, out);
  AppendLimit(data, at, out);
  Flush(out, stream);
  for (std::size_t i = 0; i < data.traces.size(); ++i) {
    WriteTrace(data, i, at, first, group, out, stream);
    Flush(out, stream);
  }
  out.append("<rect fill=\"none\" stroke=\"").append(kAxisColour).append("\" stroke-width=\"1.5\"");
  svg::AppendAttribute("x", kAreaLeft, out);
  svg::AppendAttribute("y", kAreaTop, out);
  svg::AppendAttribute("width", kAreaWidth, out);
  svg::AppendAttribute("height", kAreaHeight, out);
  out += "/>\n";
  out += legend;
  out += "</svg>\n";
  Flush(out, stream);
}

}  // namespace koberlin::plot
