#include "smith/smith_chart.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "io/block_size.h"
#include "smith/chart_data.h"
#include "smith/chart_geometry.h"
#include "smith/chart_grid.h"
#include "smith/legend.h"
#include "smith/marks.h"
#include "svg/svg_text.h"
#include "svg/trace_styles.h"
#include "text/frequency_text.h"

namespace koberlin::smith {
namespace {

// Each piece of a tooltip is cut to this many bytes: a line a person can read, and a
// bound on the memory a spot holds.
constexpr std::size_t kTitlePieceBytes = 200;

// Vertices per <polyline>: viewers draw long lines faster in pieces.
constexpr std::size_t kVerticesPerPolyline = 4000;

constexpr std::string_view kOnRimNote = "\n|\xCE\x93| > 1: drawn on the rim at its angle";

void AppendTitle(std::string_view head, std::span<const svg::TitleLine> texts, bool on_rim,
                 std::string& title) {
  title.clear();
  svg::AppendXmlText(head, title, kTitlePieceBytes);
  for (const svg::TitleLine& line : texts) {
    title += '\n';
    svg::AppendXmlText(line.name, title, kTitlePieceBytes);
    title += ": ";
    svg::AppendXmlText(line.text, title, kTitlePieceBytes);
  }
  if (on_rim) svg::AppendXmlText(kOnRimNote, title);
}

// The first line of a trace sample's tooltip.
std::string SampleHead(const Trace& trace, double frequency_hz) {
  return trace.name + " at " + HertzText(frequency_hz, kDrawingHertz);
}

std::string SampleTitle(const Trace& trace, const TraceEnd& sample) {
  std::vector<svg::TitleLine> lines;
  for (std::size_t i = 0; i < sample.names.size(); ++i) {
    lines.push_back({sample.names[i], sample.texts[i]});
  }
  std::string title;
  AppendTitle(SampleHead(trace, sample.frequency_hz), lines, sample.on_rim_instead, title);
  return title;
}

// Points on one spot are counted by what they are: entries, or samples of a trace,
// whose frequencies are named too.
enum class SpotKind { Entries, Samples };

// A spot's tooltip, with the count of the points it stands for.
std::string SpotTitle(const Spot& spot, SpotKind kind) {
  std::string title = spot.title;
  if (spot.more > 0) {
    title.append("\n(and ").append(std::to_string(spot.more));
    title +=
        kind == SpotKind::Entries ? " more entries on this spot" : " more samples on this spot";
    if (kind == SpotKind::Samples) {
      title.append(", ").append(HertzText(spot.more_low_hz, kDrawingHertz));
      if (spot.more_high_hz != spot.more_low_hz) {
        title.append(" to ").append(HertzText(spot.more_high_hz, kDrawingHertz));
      }
    }
    title += ')';
  }
  return title;
}

bool IsFinite(double re, double im) {
  return std::isfinite(re) && std::isfinite(im);
}

// Dots for the spots inside the unit circle, diamonds for those pulled onto the rim.
// Entry dots get a white edge to stand apart where they crowd; a trace's dots sit on its
// own line and get none, so that the line does not look broken.
void AppendSpots(const SpotGrid& grid, std::string_view colour, double radius,
                 std::string_view edge, SpotKind kind, std::string& out) {
  const auto& spots = grid.spots();
  AppendPaintGroup(colour, edge, "1", out);
  for (const Spot& spot : spots) {
    if (!spot.on_rim_instead) AppendDot(spot.at, radius, SpotTitle(spot, kind), out);
  }
  out += "</g>\n";
  if (std::any_of(spots.begin(), spots.end(), [](const Spot& s) { return s.on_rim_instead; })) {
    AppendPaintGroup("#ffffff", colour, "2", out);
    for (const Spot& spot : spots) {
      if (spot.on_rim_instead) AppendDiamond(spot.at, radius + 1.5, SpotTitle(spot, kind), out);
    }
    out += "</g>\n";
  }
}

void Flush(std::string& pending, std::ostream& out) {
  out << pending;
  pending.clear();
}

// A trace's line as <polyline> pieces, handed to the stream as it grows. Each piece
// starts at the vertex where the previous one ended.
class PolylineWriter {
 public:
  PolylineWriter(std::string& out, std::ostream& stream) : out_(out), stream_(stream) {}

  void Add(ChartPoint at) {
    if (in_piece_ == kVerticesPerPolyline) {
      out_ += "\"/>\n";
      in_piece_ = 0;
      // The document is handed to the stream in pieces of about a block.
      if (out_.size() >= io::kBlockSize) Flush(out_, stream_);
    }
    if (in_piece_ == 0) {
      out_ += "<polyline points=\"";
      if (any_) AppendVertex(last_);
    }
    AppendVertex(at);
    last_ = at;
    any_ = true;
  }

  void Finish() {
    if (in_piece_ > 0) out_ += "\"/>\n";
  }

 private:
  void AppendVertex(ChartPoint at) {
    if (in_piece_ > 0) out_ += ' ';
    svg::AppendNumber(at.x, out_);
    out_ += ',';
    svg::AppendNumber(at.y, out_);
    ++in_piece_;
  }

  std::string& out_;
  std::ostream& stream_;
  std::size_t in_piece_ = 0;
  bool any_ = false;
  ChartPoint last_{};
};

// A start or end frequency beside its mark, on the mark's own side of the chart's
// vertical middle, so that it leans out towards the rim rather than into the crowd.
void AppendEndLabel(ChartPoint at, double hz, std::string& out) {
  const bool right = at.x >= kCentreX;
  AppendText({right ? at.x + 9 : at.x - 9, at.y - 8}, right ? "start" : "end",
             HertzText(hz, kDrawingHertz), out);
}

constexpr double kPointerHeight = 11;

void AppendMarkers(const Trace& trace, std::string_view colour, std::string& out) {
  if (std::none_of(trace.picks.begin(), trace.picks.end(),
                   [](const MarkerPick& pick) { return pick.found(); })) {
    return;
  }
  AppendPaintGroup(colour, "#ffffff", "1", out);
  for (std::size_t m = 0; m < trace.picks.size(); ++m) {
    const MarkerPick& pick = trace.picks[m];
    if (pick.found()) {
      AppendPointer(pick.sample.at, kPointerHeight,
                    MarkerName(m) + ": " + SampleTitle(trace, pick.sample), out);
    }
  }
  out += "</g>\n";
  out.append("<g font-size=\"12\" font-weight=\"bold\" fill=\"").append(colour).append("\">\n");
  for (std::size_t m = 0; m < trace.picks.size(); ++m) {
    const ChartPoint at = trace.picks[m].sample.at;
    if (trace.picks[m].found())
      AppendText({at.x, at.y - kPointerHeight - 3}, "middle", MarkerName(m), out);
  }
  out += "</g>\n";
}

void WriteTrace(const ChartData& data, std::size_t index, std::string& out, std::ostream& stream) {
  const Trace& trace = data.traces[index];
  if (trace.samples == 0) return;
  const std::string_view colour = svg::TraceColour(index);
  out.append("<g id=\"trace-").append(std::to_string(index + 1)).append("\">\n");
  out.append("<g fill=\"none\" stroke=\"").append(colour);
  out += "\" stroke-width=\"2\" stroke-linejoin=\"round\" stroke-linecap=\"round\"";
  const std::string_view dashes = svg::TraceDashes(index);
  if (!dashes.empty()) out.append(" stroke-dasharray=\"").append(dashes).append("\"");
  out += ">\n";
  PolylineWriter line(out, stream);
  const std::size_t stride = trace.LineStride();
  std::size_t vertex = 0;
  data.vertices.ForEach(index, [&](ChartPoint at) {
    if (vertex % stride == 0 || vertex + 1 == trace.vertices) line.Add(at);
    ++vertex;
  });
  if (!trace.end_is_vertex) line.Add(trace.end.at);
  line.Finish();
  out += "</g>\n";

  AppendSpots(trace.markers, colour, kSampleRadius, "none", SpotKind::Samples, out);
  // Start: an open ring; end: a filled square. Both carry the sample's own tooltip.
  AppendPaintGroup("#ffffff", colour, "2.5", out);
  AppendDot(trace.start.at, 6, SampleTitle(trace, trace.start), out);
  out += "</g>\n";
  AppendPaintGroup(colour, "#ffffff", "1", out);
  AppendSquare(trace.end.at, 5.5, SampleTitle(trace, trace.end), out);
  out += "</g>\n";
  out.append("<g font-size=\"11\" fill=\"").append(colour).append("\">\n");
  AppendEndLabel(trace.start.at, trace.start.frequency_hz, out);
  if (trace.samples > 1) AppendEndLabel(trace.end.at, trace.end.frequency_hz, out);
  out += "</g>\n";
  AppendMarkers(trace, colour, out);
  out += "</g>\n";
}

// The dashed circle of constant VSWR and its label, at its upper left.
void AppendVswrCircle(double vswr, std::string& out) {
  const double radius = kRadius * VswrCircleRadius(vswr);
  out.append("<g id=\"vswr-circle\" fill=\"none\" stroke=\"").append(kVswrCircleColour);
  out.append("\" stroke-width=\"1.5\" stroke-dasharray=\"").append(kVswrCircleDashes);
  out += "\">\n<circle";
  svg::AppendAttribute("cx", kCentreX, out);
  svg::AppendAttribute("cy", kCentreY, out);
  svg::AppendAttribute("r", radius, out);
  out += "/>\n</g>\n";
  out.append("<g font-size=\"13\" fill=\"").append(kVswrCircleColour).append("\">\n");
  const ChartLabel label = VswrCircleLabel(vswr);
  const ChartPoint at = ToChart(label.at.re, label.at.im);
  AppendText({at.x + label.dx, at.y + label.dy}, "end", label.text, out);
  out += "</g>\n";
}

}  // namespace

std::string MarkerName(std::size_t index) {
  return "M" + std::to_string(index + 1);
}

SmithChart::SmithChart(std::string_view z0_text, ChartOptions options)
    : data_(std::make_unique<ChartData>()) {
  data_->z0_text = z0_text;
  data_->options = std::move(options);
}

SmithChart::~SmithChart() = default;

void TraceEnd::Keep(ChartPoint where, bool on_rim, double hz,
                    std::span<const svg::TitleLine> lines) {
  at = where;
  on_rim_instead = on_rim;
  frequency_hz = hz;
  names.resize(lines.size());
  texts.resize(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    names[i].assign(lines[i].name);
    texts[i].assign(lines[i].text);
  }
}

void SmithChart::AddPoint(std::string_view label, double gamma_re, double gamma_im,
                          std::span<const svg::TitleLine> texts) {
  if (!IsFinite(gamma_re, gamma_im)) {
    AddFailure(label);
    return;
  }
  const Placed placed = Place(gamma_re, gamma_im);
  ++data_->point_count;
  if (placed.on_rim_instead) ++data_->points_on_rim;
  const SpotGrid::Claim claim = data_->points.ClaimAt(placed.at, placed.on_rim_instead);
  if (claim.is_new) AppendTitle(label, texts, placed.on_rim_instead, claim.spot.title);
}

void SmithChart::AddFailure(std::string_view label) {
  ++data_->failure_count;
  // The legend shows the start of each; a megabyte line need not be kept whole.
  if (data_->failures_named.size() < kFailuresNamed) {
    data_->failures_named.emplace_back(label.substr(0, 4 * kColumnBytes));
  }
}

TraceId SmithChart::AddTrace(std::string_view name, std::string_view legend_name) {
  Trace& trace = data_->traces.emplace_back();
  trace.name = name;
  trace.legend_name = legend_name;
  trace.picks.resize(data_->options.markers_hz.size());
  return data_->traces.size() - 1;
}

void SmithChart::AddTracePoint(TraceId id, double frequency_hz, double gamma_re, double gamma_im,
                               std::span<const svg::TitleLine> texts) {
  Trace& trace = data_->traces.at(id);
  if (!IsFinite(gamma_re, gamma_im) || !std::isfinite(frequency_hz)) {
    AddFailure(SampleHead(trace, frequency_hz));
    return;
  }
  const Placed placed = Place(gamma_re, gamma_im);
  ++trace.samples;
  if (placed.on_rim_instead) ++trace.on_rim;

  const double step =
      std::hypot(placed.at.x - trace.last_vertex.x, placed.at.y - trace.last_vertex.y);
  trace.end_is_vertex = trace.samples == 1 || step >= kMinVertexStep;
  if (trace.end_is_vertex) {
    data_->vertices.Append(id, placed.at);
    ++trace.vertices;
    trace.last_vertex = placed.at;
  }

  trace.end.Keep(placed.at, placed.on_rim_instead, frequency_hz, texts);
  if (trace.samples == 1) trace.start = trace.end;

  for (std::size_t m = 0; m < trace.picks.size(); ++m) {
    MarkerPick& pick = trace.picks[m];
    const double distance = std::abs(frequency_hz - data_->options.markers_hz[m]);
    if (distance < pick.distance_hz) {
      pick.distance_hz = distance;
      pick.sample = trace.end;
    }
  }

  const SpotGrid::Claim claim = trace.markers.ClaimAt(placed.at, placed.on_rim_instead);
  Spot& spot = claim.spot;
  if (claim.is_new) {
    AppendTitle(SampleHead(trace, frequency_hz), texts, placed.on_rim_instead, spot.title);
  } else if (spot.more == 1) {
    spot.more_low_hz = spot.more_high_hz = frequency_hz;
  } else {
    spot.more_low_hz = std::min(spot.more_low_hz, frequency_hz);
    spot.more_high_hz = std::max(spot.more_high_hz, frequency_hz);
  }
}

void SmithChart::Write(std::ostream& stream) const {
  const ChartData& data = *data_;
  std::string legend;
  const double height = std::max(kMinHeight, AppendLegend(data, legend) + 10);

  std::string out;
  svg::AppendSvgStart(kWidth, height, out);
  out += "<title>";
  svg::AppendXmlText("Smith chart, Z0 = " + data.z0_text, out, kTitlePieceBytes);
  out += "</title>\n<rect";
  svg::AppendAttribute("width", kWidth, out);
  svg::AppendAttribute("height", height, out);
  out += " fill=\"#ffffff\"/>\n";
  AppendGrid(data.options.grid, out);
  if (data.options.vswr_circle > 0) AppendVswrCircle(data.options.vswr_circle, out);

  for (std::size_t i = 0; i < data.traces.size(); ++i) {
    WriteTrace(data, i, out, stream);
    Flush(out, stream);
  }

  out += "<g id=\"points\">\n";
  AppendSpots(data.points, kPointColour, kPointRadius, "#ffffff", SpotKind::Entries, out);
  out += "</g>\n";
  out += legend;
  out += "</svg>\n";
  Flush(out, stream);
}

}  // namespace koberlin::smith
