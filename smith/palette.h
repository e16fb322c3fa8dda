#pragma once
// The colours of the chart's printed parts, for the SVG chart and the window's painter
// alike; the traces' own are svg/trace_styles.h.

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

}  // namespace koberlin::smith
