#pragma once
// A port of a sweep seen through a matching network: the matched sweep the converter
// writes with --touchstone --match, shaped as a Sweep for the views' overlay.

#include <atomic>
#include <cstddef>

#include "run/matched_sample.h"
#include "sweep/sweep.h"

namespace koberlin::sweep {

// The overlay of reflection `port` of `sweep` through `network`: the same file name and
// frequencies, as many reflections as `sweep` so that each keeps its place (and colour),
// all empty but `port`'s, which holds the stored matched reflection coefficient of every
// sample (run::RunMatchedSample), NaN where that run fails. No transmissions. Stops
// early, returning an empty Sweep, once `cancel` is set.
Sweep MatchedOverlay(const Sweep& sweep, std::size_t port, const matching::BuiltNetwork& network,
                     const std::atomic<bool>& cancel);

}  // namespace koberlin::sweep
