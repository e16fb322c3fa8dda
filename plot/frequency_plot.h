#pragma once
// A sweep's reflection against frequency as an SVG 1.1 drawing: one trace per port (in the
// colours of the Smith chart's traces), the quantity on the vertical axis (return loss
// downwards, as engineers read it: a good match is low on the plot for every quantity),
// frequency on the horizontal one, linear or logarithmic, with ticks at round values. A
// limit line, the bands that meet it (shaded) and a marked band are drawn when given.
// Standard library only; the calculator's results arrive as texts and numbers.
//
// Memory stays flat however long the sweep: samples are merged in columns of about a
// pixel (plot/column_grid.h), each keeping its least and greatest value with their
// tooltips, and the line is drawn through those. A sweep of a million frequencies gives
// the same few thousand vertices per trace as one of ten thousand.
//
// Typical use:
//   FrequencyPlot plot(Quantity::kReturnLoss, FrequencyScale::kLinear);
//   const TraceId s11 = plot.AddTrace("ring.s2p S11");
//   plot.AddSample(s11, 1e9, 14.2, texts);  // texts: the sample's tooltip lines
//   plot.Write(file);

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <span>
#include <string_view>

#include "calc/quantities.h"
#include "svg/title_line.h"

namespace koberlin::plot {

enum class FrequencyScale { kLinear, kLog };

// The plotted quantity for a reflection coefficient of magnitude `magnitude`: how a limit
// given as a VSWR or a return loss is drawn on another quantity's axis. A lossless
// magnitude (1 or more) gives infinity where the quantity has no finite value.
double QuantityOfMagnitude(Quantity quantity, double magnitude);

// A frequency range, low to high, in hertz.
struct FrequencyBand {
  double low_hz;
  double high_hz;
};

using TraceId = std::size_t;
struct PlotData;

class FrequencyPlot {
 public:
  // Whether the plot draws `quantity`: the return loss (dB, the axis pointing down), the
  // VSWR, the reflection coefficient's magnitude |Γ| (kReflCoeff), the mismatch loss (dB)
  // and a transmission's gain (dB). The converter's --plot offers these, and the
  // measurement window exports its plot as this one's SVG only for them.
  static bool Draws(Quantity quantity);

  // Throws std::invalid_argument for a quantity the plot does not draw.
  FrequencyPlot(Quantity quantity, FrequencyScale scale);
  ~FrequencyPlot();
  FrequencyPlot(const FrequencyPlot&) = delete;
  FrequencyPlot& operator=(const FrequencyPlot&) = delete;

  // A horizontal line at `value` (in the plotted quantity), with `label` in the legend.
  void SetLimit(double value, std::string_view label);
  // A band where a trace (an id AddTrace gave) meets the limit, shaded behind the traces
  // in the trace's colour.
  void AddPassingBand(TraceId trace, FrequencyBand band);
  // The band the run was asked about, marked by lines at its edges; the frequency axis
  // reaches both.
  void MarkBand(FrequencyBand band);

  // A new trace, in the next colour of the Smith chart's palette. Past the palette's
  // distinct styles a trace is not drawn (the legend counts it): it could not be told
  // apart, and each drawn trace holds a few megabytes at most.
  TraceId AddTrace(std::string_view name);

  // The next sample of a trace: `value` in the plotted quantity, the tooltip the trace's
  // name and frequency, then the texts. A sample whose value or frequency is not finite,
  // or whose frequency is not positive on a log axis, is counted in the legend, not drawn.
  void AddSample(TraceId trace, double frequency_hz, double value,
                 std::span<const svg::TitleLine> texts);

  // A sample at `frequency_hz` that gave no value; the legend counts it. Where nothing is
  // drawn, the frequency axis spans such samples, so that it still shows where the sweep lies.
  void AddFailure(TraceId trace, double frequency_hz);

  // Writes the whole SVG document; a failure of `out` is left in its state for the caller
  // to check. May be called more than once.
  void Write(std::ostream& out) const;

 private:
  // Widens the range of the samples not drawn.
  void CountFrequency(double frequency_hz);

  std::unique_ptr<PlotData> data_;
};

}  // namespace koberlin::plot
