#pragma once
// The styles of traces, one definition for every drawing of sweeps: a port's trace has
// the same colour and dashes on the Smith chart as on the frequency plot, in files and in
// the window.

#include <cstddef>

namespace koberlin::svg {

// The colour of the trace with this index; the palette repeats with dashed lines.
const char* TraceColour(std::size_t trace);
// The SVG stroke-dasharray of the trace with this index; "" for a solid line.
const char* TraceDashes(std::size_t trace);
// How many traces the palette tells apart: colours, then the same colours dashed.
std::size_t DistinctTraceStyles();

}  // namespace koberlin::svg
