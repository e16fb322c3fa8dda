#pragma once
// What a FrequencyPlot has gathered, shared by the code that adds to it and the code that
// draws it.

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plot/column_grid.h"
#include "plot/frequency_plot.h"

namespace koberlin::plot {

// How a quantity is shown on the vertical axis.
struct QuantityAxis {
  std::string_view name;   // "Return loss", for the axis title and the tooltips' notes
  std::string_view title;  // the axis title, with the unit
  bool downwards;          // larger values lower on the plot
  double baseline;         // always on the axis: a perfect match's value, or 0 dB
  // The calculator's stand-in for an unbounded value (a perfect match's 400 dB return
  // loss, a lossless load's VSWR of 1e12): values from here up are drawn at the axis's far
  // end, and the axis is not stretched to reach them.
  double stand_in;
};

// Throws std::invalid_argument for a quantity the plot does not draw.
const QuantityAxis& AxisOf(Quantity quantity);

struct PlotTrace {
  std::string name;
  std::optional<std::size_t> column_set;  // its columns in the grid; none if not drawn
  std::size_t samples = 0;                // drawn
  std::size_t failures = 0;               // no value, or not finite
  std::size_t off_axis = 0;               // at 0 Hz or below, on a log axis
  std::size_t stand_ins = 0;              // at the quantity's stand-in value
  // Where it meets the limit, in the order found; bands closer than half a pixel are
  // joined once there are many, so that a noisy sweep keeps a bounded list.
  std::vector<FrequencyBand> passing;
  std::size_t passing_joined = 0;  // the list's length after the last joining
};

struct PlotData {
  Quantity quantity;
  FrequencyScale scale;
  ColumnGrid grid;
  std::vector<PlotTrace> traces;
  // The drawn samples' range; the values leave out the stand-ins.
  double low_hz = std::numeric_limits<double>::infinity();
  double high_hz = -std::numeric_limits<double>::infinity();
  double low_value = std::numeric_limits<double>::infinity();
  double high_value = -std::numeric_limits<double>::infinity();
  // The range of the failed samples' frequencies, which the axis spans where nothing is
  // drawn.
  double undrawn_low_hz = std::numeric_limits<double>::infinity();
  double undrawn_high_hz = -std::numeric_limits<double>::infinity();
  std::optional<double> limit;
  std::string limit_label;
  std::optional<FrequencyBand> marked;
};

}  // namespace koberlin::plot
