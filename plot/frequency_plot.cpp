#include "plot/frequency_plot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

#include "plot/plot_data.h"
#include "plot/plot_svg.h"
#include "svg/svg_text.h"
#include "svg/trace_styles.h"
#include "text/frequency_text.h"

namespace koberlin::plot {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// A trace's bands are joined where they are closer than half a pixel once it has this
// many: a noisy sweep can cross a limit with every other sample.
constexpr std::size_t kBandsBeforeJoining = 4000;

// Each piece of a tooltip is cut to this many bytes, as on the Smith chart.
constexpr std::size_t kTitlePieceBytes = 200;

struct PlottedQuantity {
  Quantity quantity;
  QuantityAxis axis;
};

constexpr std::array<PlottedQuantity, 5> kAxes{{
    {Quantity::kReturnLoss, {"return loss", "Return loss (dB)", true, 0, 400}},
    {Quantity::kVswr, {"VSWR", "VSWR", false, 1, 1e12}},
    {Quantity::kReflCoeff, {"|\xCE\x93|", "|\xCE\x93|", false, 0, kInfinity}},
    {Quantity::kMismatchLoss, {"mismatch loss", "Mismatch loss (dB)", false, 0, 200}},
    {Quantity::kGain, {"gain", "Gain (dB)", false, 0, kInfinity}},
}};

void WriteTitle(std::string_view name, double hz, std::span<const svg::TitleLine> texts,
                std::string& title) {
  title.clear();
  svg::AppendXmlText(std::string(name) + " at " + HertzText(hz, kDrawingHertz), title,
                     kTitlePieceBytes);
  for (const svg::TitleLine& line : texts) {
    title += '\n';
    svg::AppendXmlText(line.name, title, kTitlePieceBytes);
    title += ": ";
    svg::AppendXmlText(line.text, title, kTitlePieceBytes);
  }
}

}  // namespace

const QuantityAxis& AxisOf(Quantity quantity) {
  for (const PlottedQuantity& plotted : kAxes) {
    if (plotted.quantity == quantity) return plotted.axis;
  }
  throw std::invalid_argument("the plot does not draw " + std::string(InfoOf(quantity).label));
}

bool FrequencyPlot::Draws(Quantity quantity) {
  return std::ranges::any_of(
      kAxes, [&](const PlottedQuantity& plotted) { return plotted.quantity == quantity; });
}

double QuantityOfMagnitude(Quantity quantity, double magnitude) {
  switch (quantity) {
    case Quantity::kReturnLoss:
      return -20 * std::log10(magnitude);
    case Quantity::kVswr:
      return magnitude < 1 ? (1 + magnitude) / (1 - magnitude) : kInfinity;
    case Quantity::kReflCoeff:
      return magnitude;
    case Quantity::kMismatchLoss:
      return magnitude < 1 ? -10 * std::log10(1 - magnitude * magnitude) : kInfinity;
    case Quantity::kGain:
      return 20 * std::log10(magnitude);
    case Quantity::kImpedance:
    case Quantity::kReflectedPower:
    case Quantity::kPhase:
    case Quantity::kGroupDelay:
      break;
  }
  return magnitude;
}

FrequencyPlot::FrequencyPlot(Quantity quantity, FrequencyScale scale)
    : data_(std::make_unique<PlotData>()) {
  static_cast<void>(AxisOf(quantity));  // refuses a quantity with no axis now, not at Write
  data_->quantity = quantity;
  data_->scale = scale;
}

FrequencyPlot::~FrequencyPlot() = default;

void FrequencyPlot::SetLimit(double value, std::string_view label) {
  data_->limit = value;
  data_->limit_label = label;
}

void FrequencyPlot::AddPassingBand(TraceId id, FrequencyBand band) {
  PlotTrace& trace = data_->traces.at(id);
  if (!trace.column_set) return;
  trace.passing.push_back(band);
  if (trace.passing.size() < std::max(kBandsBeforeJoining, 2 * trace.passing_joined)) return;
  // The axis will span at least the samples so far: a gap below half a pixel of that
  // span stays below half a pixel.
  const PlotData& data = *data_;
  const bool log = data.scale == FrequencyScale::kLog;
  const auto position = [&](double hz) { return log ? std::log10(hz) : hz; };
  const double least_gap = (position(data.high_hz) - position(data.low_hz)) / (2 * kAreaWidth);
  std::vector<FrequencyBand> joined;
  for (const FrequencyBand& next : trace.passing) {
    if (!joined.empty() && (!log || joined.back().high_hz > 0) &&
        position(next.low_hz) - position(joined.back().high_hz) < least_gap) {
      joined.back().high_hz = std::max(joined.back().high_hz, next.high_hz);
    } else {
      joined.push_back(next);
    }
  }
  trace.passing = std::move(joined);
  trace.passing_joined = trace.passing.size();
}

void FrequencyPlot::MarkBand(FrequencyBand band) {
  data_->marked = band;
}

TraceId FrequencyPlot::AddTrace(std::string_view name) {
  PlotTrace& trace = data_->traces.emplace_back();
  trace.name = name;
  if (data_->grid.trace_count() < svg::DistinctTraceStyles()) {
    trace.column_set = data_->grid.trace_count();
    data_->grid.AddTrace();
  }
  return data_->traces.size() - 1;
}

void FrequencyPlot::AddFailure(TraceId id, double frequency_hz) {
  ++data_->traces.at(id).failures;
  CountFrequency(frequency_hz);
}

void FrequencyPlot::CountFrequency(double frequency_hz) {
  PlotData& data = *data_;
  if (!std::isfinite(frequency_hz)) return;
  if (data.scale == FrequencyScale::kLog && frequency_hz <= 0) return;
  data.undrawn_low_hz = std::min(data.undrawn_low_hz, frequency_hz);
  data.undrawn_high_hz = std::max(data.undrawn_high_hz, frequency_hz);
}

void FrequencyPlot::AddSample(TraceId id, double frequency_hz, double value,
                              std::span<const svg::TitleLine> texts) {
  PlotData& data = *data_;
  PlotTrace& trace = data.traces.at(id);
  if (!std::isfinite(frequency_hz) || std::isnan(value) || value == -kInfinity) {
    AddFailure(id, frequency_hz);
    return;
  }
  const bool log = data.scale == FrequencyScale::kLog;
  if (log && frequency_hz <= 0) {
    ++trace.off_axis;
    return;
  }
  if (!trace.column_set) return;
  ++trace.samples;
  const double stand_in = AxisOf(data.quantity).stand_in;
  if (value >= stand_in) {
    ++trace.stand_ins;
  } else {
    data.low_value = std::min(data.low_value, value);
    data.high_value = std::max(data.high_value, value);
  }
  data.low_hz = std::min(data.low_hz, frequency_hz);
  data.high_hz = std::max(data.high_hz, frequency_hz);
  const double position = log ? std::log10(frequency_hz) : frequency_hz;
  const ColumnGrid::Landing landing =
      data.grid.Add(*trace.column_set, position, frequency_hz, value);
  if (landing.least) {
    WriteTitle(trace.name, frequency_hz, texts, landing.column.least.title);
    if (landing.greatest) landing.column.greatest.title = landing.column.least.title;
  } else if (landing.greatest) {
    WriteTitle(trace.name, frequency_hz, texts, landing.column.greatest.title);
  }
}

void FrequencyPlot::Write(std::ostream& out) const {
  WritePlotSvg(*data_, out);
}

}  // namespace koberlin::plot
