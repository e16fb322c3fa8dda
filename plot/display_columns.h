#pragma once
// The grid's columns gathered into the columns a plot draws: whole groups of neighbouring
// grid columns, as many per group as keep the drawn columns at least half a pixel wide
// (so a trace has at most two vertices per pixel), each group keeping its extremes.

#include <cstddef>
#include <vector>

#include "plot/column_grid.h"

namespace koberlin::plot {

struct DisplayColumn {
  std::size_t samples;
  double low_hz;
  double high_hz;
  const Extreme* least;
  const Extreme* greatest;
};

// How many neighbouring grid columns make one drawn column, for a grid whose used columns
// run from `first` to `last` on an axis `pixels` wide.
std::size_t GroupSize(std::size_t first, std::size_t last, double pixels);

// The used columns of one trace, `group` grid columns (counted from `first`) to a drawn
// column, in the order of the axis; the extremes point into `columns`.
std::vector<DisplayColumn> GroupColumns(const std::vector<Column>& columns, std::size_t first,
                                        std::size_t group);

}  // namespace koberlin::plot
