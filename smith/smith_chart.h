#pragma once
// A Smith chart as an SVG 1.1 drawing: the impedance grid normalised to Z0, every
// converted entry as a point and every sweep (a port of a Touchstone file, say) as a
// trace, with a legend. Standard library only; the calculator's results arrive as texts
// and the reflection coefficient as two doubles.
//
// Every point carries a <title> (a tooltip in browsers and SVG viewers) with its label
// and texts. The drawing is the same at any size (viewBox), numbers are written with "."
// whatever the locale, and any text, whatever its bytes, is escaped for XML.
//
// Large runs stay readable and bounded:
// - Points that fall on one spot (a square of 1/133 of the chart's diameter, less than
//   the width of a dot) are drawn once: the drawn point is the first one and its tooltip
//   counts the rest. A chart therefore holds at most about 14,000 entry points (4 to 5 MB
//   with their tooltips), however many entries the run had, and memory stays bounded.
// - A trace's line leaves out samples closer than half a unit (1/1600 of the diameter)
//   to the last one kept, which no display can show; the kept vertices wait in an
//   anonymous temporary file, not in memory. A smooth sweep of a million samples keeps a
//   few thousand. A noisy one, jumping across the chart with every sample, is drawn
//   through every n-th vertex, at most 20,000, and the legend says so. Its markers (one
//   per spot, as for points) carry the tooltips; the first and last samples are always
//   marked.
// - A reflection coefficient outside the unit circle (an active load, |Γ| > 1) is drawn
//   on the rim at its own angle with a diamond instead of a dot, its tooltip says so,
//   and the legend counts them. An entry that failed (or a non-finite Γ) is not drawn;
//   the legend counts such entries and names the first few.
//
// Options add to the picture: the admittance grid beside or instead of the impedance
// grid, a dashed circle of constant VSWR, and markers (M1, M2, ...), each on every trace
// at its sample nearest to the marker's frequency, its texts in the legend. Each trace is
// labelled with its start and end frequencies beside its start and end marks.
//
// Typical use:
//   SmithChart chart("50", {.grid = Grid::kBoth, .vswr_circle = 2, .markers_hz = {2.45e9}});
//   const svg::TitleLine texts[] = {{"Impedance", "59.589 + j41.096 ohms"}, ...};
//   chart.AddPoint("0.2 + j0.3", 0.2, 0.3, texts);
//   const TraceId s11 = chart.AddTrace("data/ring.s2p S11", "ring.s2p S11");
//   chart.AddTracePoint(s11, 1e9, re, im, texts);  // in the order of the sweep
//   chart.Write(file);

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "svg/title_line.h"

namespace koberlin::smith {

using TraceId = std::size_t;

// Which grid is printed: impedance (constant r and x), admittance (constant g and b,
// dashed, in a colour of its own) or both.
enum class Grid { kImpedance, kAdmittance, kBoth };

struct ChartOptions {
  Grid grid = Grid::kImpedance;
  double vswr_circle = 0;          // the VSWR of a dashed circle, > 1; 0 for none
  std::vector<double> markers_hz;  // finite; M1 is the first
};

struct ChartData;

class SmithChart {
 public:
  // `z0_text` is shown in the caption as "Z0 = " followed by the text as given.
  explicit SmithChart(std::string_view z0_text, ChartOptions options = {});
  ~SmithChart();
  SmithChart(const SmithChart&) = delete;
  SmithChart& operator=(const SmithChart&) = delete;

  // A converted entry at Γ = gamma_re + j·gamma_im. The tooltip shows `label` (the entry
  // as typed) and then the texts, one per line.
  void AddPoint(std::string_view label, double gamma_re, double gamma_im,
                std::span<const svg::TitleLine> texts);

  // An entry that gave no reflection coefficient to draw; the legend counts it.
  void AddFailure(std::string_view label);

  // A new trace, drawn in the next colour of the palette. `name` heads its samples'
  // tooltips, `legend_name` (shorter: a file's base name, say) its legend entry.
  TraceId AddTrace(std::string_view name, std::string_view legend_name);

  // The next sample of a trace (an id AddTrace gave), in the order the line joins them: a
  // sweep's order, the first and last samples being its start and end. A marker takes
  // the sample whose frequency is nearest to its own; of two as near, the one added
  // first. The tooltip
  // shows the trace's name and the frequency, then the texts. A non-finite Γ or frequency
  // counts as a failure. Throws std::system_error if the temporary file cannot be
  // created or written.
  void AddTracePoint(TraceId trace, double frequency_hz, double gamma_re, double gamma_im,
                     std::span<const svg::TitleLine> texts);

  // Writes the whole SVG document. Throws std::system_error if the temporary file cannot
  // be read back; a failure of `out` itself is left in its state for the caller to check.
  // May be called more than once.
  void Write(std::ostream& out) const;

 private:
  std::unique_ptr<ChartData> data_;
};

}  // namespace koberlin::smith
