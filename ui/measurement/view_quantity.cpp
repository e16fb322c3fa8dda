#include "ui/measurement/view_quantity.h"

#include <cmath>
#include <cstddef>
#include <limits>
#include <numbers>

#include "plot/plot_data.h"

namespace koberlin::measurement {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The phase in radians, unwrapped along the sweep: each step between samples that have
// a value is taken the shorter way round, a failed sample passed over.
std::vector<double> UnwrappedPhase(const Trace& trace) {
  std::vector<double> phase(trace.re.size(), kNaN);
  bool any = false;
  double last = 0;
  for (std::size_t i = 0; i < phase.size(); ++i) {
    const double wrapped = std::atan2(trace.im[i], trace.re[i]);
    if (std::isnan(wrapped)) continue;
    double value = wrapped;
    if (any) value = last + std::remainder(wrapped - last, 2 * std::numbers::pi);
    phase[i] = value;
    last = value;
    any = true;
  }
  return phase;
}

// The group delay -dφ/dω, as the run service forms it: the difference of the unwrapped
// phases of a sample's two neighbours over 2π times their frequencies' difference, the
// first and the last sample taking their one neighbour and themselves. In ns.
std::vector<double> GroupDelay(const Sweep& sweep, const Trace& trace) {
  const std::vector<double> phase = UnwrappedPhase(trace);
  const std::vector<double>& hz = sweep.frequency_hz;
  const std::size_t count = phase.size();
  std::vector<double> delay(count, kNaN);
  for (std::size_t i = 0; i < count && count > 1; ++i) {
    if (std::isnan(phase[i])) continue;
    const std::size_t before = i == 0 ? i : i - 1;
    const std::size_t after = i + 1 == count ? i : i + 1;
    delay[i] =
        -(phase[after] - phase[before]) / (2 * std::numbers::pi * (hz[after] - hz[before])) * 1e9;
  }
  return delay;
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

std::vector<double> TraceValues(ViewQuantity quantity, const Sweep& sweep, const Trace& trace) {
  if (quantity == ViewQuantity::kGroupDelay) return GroupDelay(sweep, trace);
  const plot::PlotQuantity shared = *PlotQuantityOf(quantity);
  std::vector<double> values(trace.re.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    values[i] = plot::QuantityOfMagnitude(shared, std::hypot(trace.re[i], trace.im[i]));
  }
  return values;
}

}  // namespace koberlin::measurement
