#pragma once
// Finds the sample nearest to a point of the Smith chart without looking at every sample:
// each trace is cut into blocks of consecutive samples, and blocks of blocks, each with
// the box that holds where its samples are drawn. A look-up scans only the samples of
// boxes within reach of the nearest sample found so far; a smooth trace's boxes are small,
// so a look-up reads a few blocks of it. A trace that jumps about the whole chart at every
// sample has boxes that all overlap: its look-up scans all of it, a few milliseconds for a
// million samples.
//
// Memory: 16 bytes per block of 64 samples; the positions are read back from the sweeps,
// which must outlive the index and not change under it.

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "smith/chart_geometry.h"
#include "sweep/chart_traces.h"
#include "sweep/sample_ref.h"
#include "sweep/sweep.h"

namespace koberlin::sweep {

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

  // The box of a block holds its samples' positions, its sides rounded outwards to
  // float; a block of failed samples has an empty box (left > right) that is never near.
  struct Box {
    float left;
    float bottom;
    float right;
    float top;
  };

 private:
  struct Boxes {
    std::vector<Box> blocks;  // of kBlockSamples samples
    std::vector<Box> groups;  // of kBlockSamples blocks
  };

  std::span<const Sweep> sweeps_;
  std::vector<ChartTrace> traces_;
  std::vector<Boxes> boxes_;  // one per trace
};

}  // namespace koberlin::sweep
