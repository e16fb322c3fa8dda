#pragma once
// The quantities the measurement window's frequency plot draws, and their values as plain
// doubles worked out from a sweep's numbers when they are needed, none kept: fast enough
// for a million samples at once, and never shown as texts (the texts of a sample come
// from the run service). A reflection's quantities and a transmission's gain are those of
// the converter's plot (plot::FrequencyPlot::Draws), on its axes; the group delay is the
// window's own, in ns.

#include <cstddef>
#include <span>

#include "calc/quantities.h"
#include "plot/plot_data.h"
#include "sweep/sweep.h"

namespace koberlin::sweep {

// Whether the quantity is drawn for the transmissions (the gain, the phase and the group
// delay) rather than the reflections.
bool OfTransmissions(Quantity quantity);

// The vertical axis the window draws `quantity` on: the converter's plot's (plot::AxisOf),
// or for the group delay one in ns with no stand-in. Throws std::invalid_argument as
// plot::AxisOf does for a quantity neither draws.
const plot::QuantityAxis& ViewAxis(Quantity quantity);

// Trace `index` of those `quantity` is drawn for: sweep.transmissions[index] or
// sweep.reflections[index].
const Trace& TraceOf(Quantity quantity, const Sweep& sweep, std::size_t index);

// The quantity at each frequency of trace `index` (TraceOf), worked out when asked: NaN
// where the sample failed. A reflection's unbounded values (the return loss of a perfect
// match, the VSWR of a lossless load) are infinite. The group delay is the one the run
// service stored for the sample (TransmissionRecord::delays), in ns; NaN where it has none.
// The one definition of the values the plot draws. Holds references to the sweep.
class TraceReader {
 public:
  // For the group delay, `sweep` holds the transmission's record, a delay per sample.
  TraceReader(Quantity quantity, const Sweep& sweep, std::size_t index);

  std::size_t size() const { return trace_.re.size(); }
  double At(std::size_t sample) const;
  // The values of the samples from `first` on, as many as `out` holds.
  void Read(std::size_t first, std::span<double> out) const;

 private:
  void ReadStoredDelays(std::size_t first, std::span<double> out) const;

  Quantity quantity_;
  const Trace& trace_;
  const TransmissionRecord* record_ = nullptr;  // of the group delay only
};

}  // namespace koberlin::sweep
