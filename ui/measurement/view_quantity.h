#pragma once
// The quantities the frequency plot draws, and their values as plain doubles worked out
// from a sweep's numbers: fast enough for a million samples at once, and never shown as
// texts (the texts of a sample come from the run service).

#include <optional>
#include <string_view>
#include <vector>

#include "plot/frequency_plot.h"
#include "ui/measurement/sweep.h"

namespace koberlin::measurement {

enum class ViewQuantity {
  kReturnLoss,  // dB, the axis pointing down
  kVswr,
  kGamma,         // |Γ|
  kMismatchLoss,  // dB
  kGain,          // a transmission's, dB
  kGroupDelay,    // a transmission's, ns
};

// Whether the quantity is drawn for the transmissions rather than the reflections.
bool OfTransmissions(ViewQuantity quantity);

// The converter's plot quantity it matches, whose axis (plot::AxisOf) it shares; none for
// the group delay.
std::optional<plot::PlotQuantity> PlotQuantityOf(ViewQuantity quantity);

// The vertical axis's title, with the unit.
std::string_view AxisTitle(ViewQuantity quantity);

// The quantity at each frequency of `trace`, a trace of `sweep`; NaN where the sample
// failed, and where a group delay has no neighbour to be formed with. A reflection's
// unbounded values (the return loss of a perfect match, the VSWR of a lossless load) are
// infinite.
std::vector<double> TraceValues(ViewQuantity quantity, const Sweep& sweep, const Trace& trace);

}  // namespace koberlin::measurement
