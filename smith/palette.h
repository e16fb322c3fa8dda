#pragma once
// The colours of traces, one definition for every drawing of sweeps: a port's trace has
// the same colour on the Smith chart as on the frequency plot.

#include <cstddef>

namespace koberlin::smith {

// The chart's printed parts: the frame (unit circle and real axis) and the impedance
// labels, the impedance grid, and the admittance grid, whose own colour and dashes tell
// it from the impedance grid.
inline constexpr const char* kFrameColour = "#4a5360";
inline constexpr const char* kImpedanceGridColour = "#b4bcc8";
inline constexpr const char* kAdmittanceGridColour = "#d9a384";
inline constexpr const char* kAdmittanceLabelColour = "#a0522d";
inline constexpr const char* kAdmittanceGridDashes = "5 3";
inline constexpr const char* kVswrCircleColour = "#b03a2e";
inline constexpr const char* kVswrCircleDashes = "8 5";

// The colour of the trace with this index; the palette repeats with dashed lines.
const char* TraceColour(std::size_t trace);
// The SVG stroke-dasharray of the trace with this index; "" for a solid line.
const char* TraceDashes(std::size_t trace);
// How many traces the palette tells apart: colours, then the same colours dashed.
std::size_t DistinctTraceStyles();

}  // namespace koberlin::smith
