#pragma once
// A trace cut to what a plot of a given width can show: the samples in view gathered in
// columns of equal width along the frequency axis, each keeping its least and its greatest
// value, so that a line through them reaches every extreme of the full trace. A million
// samples come down to two per column.

#include <cstddef>
#include <span>
#include <vector>

namespace koberlin::measurement {

// The samples, by index, that stand for one column, in frequency order: `first` and
// `second` are its least and greatest value in the order they were sampled (the same
// index when the column holds one value).
struct ColumnSamples {
  std::size_t column;
  std::size_t first;
  std::size_t second;
};

// The columns of samples whose frequency lies from `low_hz` to `high_hz` (both included):
// `columns` of them of equal width, the last also holding `high_hz`. `hz` ascending;
// samples whose value is NaN are passed over; an empty column is left out. Found by binary
// search for the ends, then one pass over the samples in view.
std::vector<ColumnSamples> MergeColumns(std::span<const double> hz, std::span<const double> values,
                                        double low_hz, double high_hz, std::size_t columns);

// The index of the sample whose frequency is nearest `at_hz` (the lower one on a tie);
// `hz` ascending and not empty. By binary search.
std::size_t NearestSample(std::span<const double> hz, double at_hz);

}  // namespace koberlin::measurement
