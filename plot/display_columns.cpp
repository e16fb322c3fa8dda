#include "plot/display_columns.h"

#include <algorithm>

namespace koberlin::plot {

std::size_t GroupSize(std::size_t first, std::size_t last, double pixels) {
  const auto used = static_cast<double>(last - first + 1);
  return std::max<std::size_t>(1, static_cast<std::size_t>(used / pixels));
}

std::vector<DisplayColumn> GroupColumns(const std::vector<Column>& columns, std::size_t first,
                                        std::size_t group) {
  std::vector<DisplayColumn> shown;
  std::size_t current_group = 0;
  for (std::size_t i = first; i < columns.size(); ++i) {
    const Column& column = columns[i];
    if (column.samples == 0) continue;
    const std::size_t g = (i - first) / group;
    if (shown.empty() || g != current_group) {
      shown.push_back(
          {column.samples, column.low_hz, column.high_hz, &column.least, &column.greatest});
      current_group = g;
      continue;
    }
    // Ties keep the earlier column's: the lower frequency.
    DisplayColumn& merged = shown.back();
    merged.samples += column.samples;
    merged.low_hz = std::min(merged.low_hz, column.low_hz);
    merged.high_hz = std::max(merged.high_hz, column.high_hz);
    if (column.least.value < merged.least->value) merged.least = &column.least;
    if (column.greatest.value > merged.greatest->value) merged.greatest = &column.greatest;
  }
  return shown;
}

}  // namespace koberlin::plot
