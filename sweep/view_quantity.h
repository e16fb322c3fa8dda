#pragma once
// The quantities the frequency plot draws, and their values as plain doubles worked out
// from a sweep's numbers when they are needed, none kept: fast enough for a million samples
// at once, and never shown as texts (the texts of a sample come from the run service).

#include <atomic>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "plot/frequency_plot.h"
#include "sweep/sweep.h"

namespace koberlin::sweep {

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

// How many samples apart the group delay's phase is marked (PhaseMarks), so that a value
// is worked out from the nearest mark before it rather than from the sweep's start.
inline constexpr std::size_t kPhaseMarkSamples = 64;

// The phase unwrapped up to each kPhaseMarkSamples-th sample, that sample excluded: the
// state the unwrapping has reached there, NaN before any sample with a phase. Once
// `cancel` is set it stops between marks, leaving them short.
std::vector<double> PhaseMarks(const Trace& trace, const std::atomic<bool>* cancel = nullptr);

// The quantity at each frequency of `trace`, a trace of `sweep`, worked out when asked: NaN
// where the sample failed, and where a group delay has no neighbour to be formed with. A
// reflection's unbounded values (the return loss of a perfect match, the VSWR of a
// lossless load) are infinite. The one definition of the values the plot draws. Holds
// references to its arguments.
class TraceReader {
 public:
  // `marks` are the trace's PhaseMarks, for a group delay read from anywhere but its start.
  TraceReader(ViewQuantity quantity, const Sweep& sweep, const Trace& trace,
              std::span<const double> marks = {});

  std::size_t size() const { return trace_.re.size(); }
  double At(std::size_t sample) const;
  // The values of the samples from `first` on, as many as `out` holds.
  void Read(std::size_t first, std::span<double> out) const;

 private:
  void ReadGroupDelay(std::size_t first, std::span<double> out) const;

  ViewQuantity quantity_;
  const Sweep& sweep_;
  const Trace& trace_;
  std::span<const double> marks_;
};

}  // namespace koberlin::sweep
