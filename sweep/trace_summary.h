#pragma once
// What one pass over a drawn trace's samples leaves for the frequency plot: enough to merge
// its columns, range its value axis and shade the bands that meet the limit, again and
// again as the view is zoomed or resized, without reading every sample again. A few
// hundred kilobytes for a million samples; worked out off the window's thread.

#include <atomic>
#include <cstddef>
#include <limits>
#include <optional>
#include <vector>

#include "bands/band_finder.h"
#include "sweep/column_merge.h"
#include "sweep/sweep.h"
#include "sweep/view_quantity.h"

namespace koberlin::sweep {

struct TraceSummary {
  std::vector<Extremes> blocks;  // of each kMergeBlock samples (MergeColumns)
  // Of its finite values short of the quantity's stand-in (ViewAxis); low > high when
  // there is none.
  double low = std::numeric_limits<double>::infinity();
  double high = -std::numeric_limits<double>::infinity();
  std::vector<bands::Band> passing;  // where a reflection meets the limit, if asked
  // The first sample of each run of samples without a value (failed, or without a delay),
  // ascending: the line breaks there.
  std::vector<std::size_t> gaps;
};

// Whether a sample without a value lies between samples `a` and `b` (a < b), both with
// one: the line from a to b would bridge it.
bool GapBetween(const TraceSummary& summary, std::size_t a, std::size_t b);

// The summary of trace `index` of `sweep` (TraceOf) drawn as `quantity`; with
// `passing_limit`, the bands of a reflection that meet it. Once `cancel` is set it gives up
// between blocks and returns what it has, to be dropped.
TraceSummary Summarise(Quantity quantity, const Sweep& sweep, std::size_t index,
                       const std::optional<bands::Limit>& passing_limit,
                       const std::atomic<bool>& cancel);

}  // namespace koberlin::sweep
