#pragma once
// The Smith chart's traces: every reflection of every sweep, in the order of the sweeps
// and then of the ports. A trace's place in this list picks its colour from the palette,
// as the converter's SVG chart does with its traces.

#include <cstddef>
#include <span>
#include <vector>

#include "sweep/sweep.h"

namespace koberlin::sweep {

struct ChartTrace {
  std::size_t sweep;
  std::size_t trace;  // of Sweep::reflections
};

inline std::vector<ChartTrace> ChartTraces(std::span<const Sweep> sweeps) {
  std::vector<ChartTrace> traces;
  for (std::size_t s = 0; s < sweeps.size(); ++s) {
    for (std::size_t t = 0; t < sweeps[s].reflections.size(); ++t) traces.push_back({s, t});
  }
  return traces;
}

}  // namespace koberlin::sweep
