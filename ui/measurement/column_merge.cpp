/*
 * Cuts a trace sorted by frequency to the samples a plot of a given width can show, and finds the
 * sample nearest a frequency. Both rely on `hz` ascending for their binary searches.
 */
#include "ui/measurement/column_merge.h"

#include <algorithm>
#include <cmath>

namespace koberlin::measurement {

std::vector<ColumnSamples> MergeColumns(std::span<const double> hz, std::span<const double> values,
                                        double low_hz, double high_hz, std::size_t columns) {
  std::vector<ColumnSamples> merged;
  // No columns, or a reversed range or one with a NaN end, gives no columns; the negated test also
  // catches NaN.
  if (columns == 0 || !(low_hz <= high_hz)) return merged;
  const auto begin = std::lower_bound(hz.begin(), hz.end(), low_hz);
  const auto end = std::upper_bound(begin, hz.end(), high_hz);
  // A zero-width range makes per_hz 0, so every sample falls in column 0. Example: 10 columns over
  // 0 to 100 Hz gives 0.1 per Hz, so 37 Hz lands in column 3, and 100 Hz, at 10, is clamped to
  // column 9.
  const double per_hz = high_hz > low_hz ? static_cast<double>(columns) / (high_hz - low_hz) : 0;
  std::size_t least = 0;  // of the open column, the last in `merged`
  std::size_t greatest = 0;
  for (auto it = begin; it != end; ++it) {
    const std::size_t i = static_cast<std::size_t>(it - hz.begin());
    const double value = values[i];
    if (std::isnan(value)) continue;
    const std::size_t column =
        std::min(columns - 1, static_cast<std::size_t>((*it - low_hz) * per_hz));
    // Samples come in ascending frequency, so a column once left never returns, and a new one
    // starts here.
    if (merged.empty() || merged.back().column != column) {
      least = i;
      greatest = i;
      merged.push_back({column, i, i});
      continue;
    }
    // The first of equal extremes stays, as in the converter's plot.
    if (value < values[least]) least = i;
    if (value > values[greatest]) greatest = i;
    // Kept in sample order so the line runs through the two extremes as they were sampled.
    merged.back().first = std::min(least, greatest);
    merged.back().second = std::max(least, greatest);
  }
  return merged;
}

std::size_t NearestSample(std::span<const double> hz, double at_hz) {
  const auto above = std::lower_bound(hz.begin(), hz.end(), at_hz);
  if (above == hz.begin()) return 0;
  if (above == hz.end()) return hz.size() - 1;
  const auto below = above - 1;
  const std::size_t index = static_cast<std::size_t>(below - hz.begin());
  // A tie goes to the lower index.
  return at_hz - *below <= *above - at_hz ? index : index + 1;
}

}  // namespace koberlin::measurement
