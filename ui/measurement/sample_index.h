#pragma once
// Finds the sample nearest to a point of the Smith chart without looking at every sample:
// a uniform grid of cells over the unit disc, each listing the samples drawn in it, built
// once for a set of sweeps. A look-up reads only the cells within its reach.
//
// Memory: 8 bytes per sample and 4 per cell; the positions are read back from the sweeps,
// which must outlive the index and not change under it.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "smith/chart_geometry.h"
#include "ui/measurement/chart_traces.h"
#include "ui/measurement/sample_ref.h"
#include "ui/measurement/sweep.h"

namespace koberlin::measurement {

class SampleIndex {
 public:
  SampleIndex() = default;
  // Every finite reflection sample of `sweeps`, where the chart draws it (PlaceOnDisc).
  explicit SampleIndex(std::span<const Sweep> sweeps);

  // The sample drawn nearest to `at` and no further than `reach` (both in units of Γ);
  // of samples as near, the first in the order of ChartTraces and then of frequency.
  // With `only_trace`, only that trace's samples (its place in ChartTraces) count.
  std::optional<SampleRef> Nearest(smith::GammaPoint at, double reach,
                                   std::optional<std::size_t> only_trace = {}) const;

  // Where the chart draws a sample of a reflection; nullopt for a failed one.
  std::optional<smith::GammaPoint> Position(const SampleRef& sample) const;

  const std::vector<ChartTrace>& traces() const { return traces_; }

 private:
  struct Entry {
    std::uint32_t trace;  // in traces_
    std::uint32_t sample;
  };

  std::optional<std::size_t> CellOf(std::size_t trace, std::size_t sample) const;

  std::span<const Sweep> sweeps_;
  std::vector<ChartTrace> traces_;
  std::vector<std::uint32_t> cell_start_;  // entries of cell c: [cell_start_[c], [c + 1])
  std::vector<Entry> entries_;
};

}  // namespace koberlin::measurement
