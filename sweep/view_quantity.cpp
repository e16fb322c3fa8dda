#include "sweep/view_quantity.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <numbers>

#include "plot/plot_data.h"

namespace koberlin::sweep {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// One step of the phase's unwrapping along the sweep: the sample's phase in radians, each
// step between samples that have a value taken the shorter way round, a failed sample
// (NaN) passed over. `last` is the phase unwrapped so far, NaN before any.
double Unwrapped(double& last, double re, double im) {
  const double wrapped = std::atan2(im, re);
  if (std::isnan(wrapped)) return kNaN;
  double value = wrapped;
  if (!std::isnan(last)) value = last + std::remainder(wrapped - last, 2 * std::numbers::pi);
  last = value;
  return value;
}

}  // namespace

bool OfTransmissions(ViewQuantity quantity) {
  return quantity == ViewQuantity::kGain || quantity == ViewQuantity::kGroupDelay;
}

std::optional<plot::PlotQuantity> PlotQuantityOf(ViewQuantity quantity) {
  switch (quantity) {
    case ViewQuantity::kReturnLoss:
      return plot::PlotQuantity::kReturnLoss;
    case ViewQuantity::kVswr:
      return plot::PlotQuantity::kVswr;
    case ViewQuantity::kGamma:
      return plot::PlotQuantity::kGamma;
    case ViewQuantity::kMismatchLoss:
      return plot::PlotQuantity::kMismatchLoss;
    case ViewQuantity::kGain:
      return plot::PlotQuantity::kGain;
    case ViewQuantity::kGroupDelay:
      break;
  }
  return std::nullopt;
}

std::string_view AxisTitle(ViewQuantity quantity) {
  if (const std::optional<plot::PlotQuantity> shared = PlotQuantityOf(quantity))
    return plot::AxisOf(*shared).title;
  return "Group delay (ns)";
}

std::vector<double> PhaseMarks(const Trace& trace, const std::atomic<bool>* cancel) {
  std::vector<double> marks;
  marks.reserve(trace.re.size() / kPhaseMarkSamples + 1);
  double last = kNaN;
  for (std::size_t i = 0; i < trace.re.size(); ++i) {
    if (i % kPhaseMarkSamples == 0) {
      if (cancel && cancel->load(std::memory_order_relaxed)) break;
      marks.push_back(last);
    }
    Unwrapped(last, trace.re[i], trace.im[i]);
  }
  return marks;
}

TraceReader::TraceReader(ViewQuantity quantity, const Sweep& sweep, const Trace& trace,
                         std::span<const double> marks)
    : quantity_(quantity), sweep_(sweep), trace_(trace), marks_(marks) {}

double TraceReader::At(std::size_t sample) const {
  double value = kNaN;
  Read(sample, {&value, 1});
  return value;
}

void TraceReader::Read(std::size_t first, std::span<double> out) const {
  if (quantity_ == ViewQuantity::kGroupDelay) return ReadGroupDelay(first, out);
  const plot::PlotQuantity shared = *PlotQuantityOf(quantity_);
  for (std::size_t k = 0; k < out.size(); ++k) {
    const std::size_t i = first + k;
    out[k] = plot::QuantityOfMagnitude(shared, std::hypot(trace_.re[i], trace_.im[i]));
  }
}

// The group delay -dφ/dω, as the run service forms it: the difference of the unwrapped
// phases of a sample's two neighbours over 2π times their frequencies' difference, the
// first and the last sample taking their one neighbour and themselves. In ns.
void TraceReader::ReadGroupDelay(std::size_t first, std::span<double> out) const {
  const std::size_t count = size();
  if (out.empty()) return;
  if (count < 2) {
    std::fill(out.begin(), out.end(), kNaN);
    return;
  }
  // The phases from the sample before `first` to the one after the last asked for,
  // unwrapped on from the last mark before them. A mark just after the first of them is
  // that phase itself, if it has one: read from a mark, nothing is unwrapped twice.
  const std::size_t from = first == 0 ? 0 : first - 1;
  const std::size_t to = std::min(first + out.size(), count - 1);
  std::size_t i = 0;
  double last = kNaN;
  if (!marks_.empty()) {
    i = (from + 1) / kPhaseMarkSamples * kPhaseMarkSamples;
    last = marks_[(from + 1) / kPhaseMarkSamples];
  }
  std::vector<double> phase(to - from + 1);
  std::size_t next = 0;
  if (i == from + 1) {
    phase[next++] = std::isnan(std::atan2(trace_.im[from], trace_.re[from])) ? kNaN : last;
  } else {
    for (; i < from; ++i) Unwrapped(last, trace_.re[i], trace_.im[i]);
  }
  for (; next < phase.size(); ++next)
    phase[next] = Unwrapped(last, trace_.re[from + next], trace_.im[from + next]);
  const std::vector<double>& hz = sweep_.frequency_hz;
  for (std::size_t k = 0; k < out.size(); ++k) {
    const std::size_t at = first + k;
    if (std::isnan(phase[at - from])) {
      out[k] = kNaN;
      continue;
    }
    const std::size_t before = at == 0 ? at : at - 1;
    const std::size_t after = at + 1 == count ? at : at + 1;
    out[k] = -(phase[after - from] - phase[before - from]) /
             (2 * std::numbers::pi * (hz[after] - hz[before])) * 1e9;
  }
}

}  // namespace koberlin::sweep
