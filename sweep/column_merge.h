#pragma once
// A trace cut to what a plot of a given width can show: the samples in view gathered in
// columns of equal width along the frequency axis, each keeping its least and its greatest
// value, so that a line through them reaches every extreme of the full trace. A million
// samples come down to two per column.
//
// No value is kept per sample: a summary of each block of kMergeBlock samples (its
// extremes) lets a column take whole blocks at once, and only the blocks cut by the
// columns' ends are read again, each once.

#include <cstddef>
#include <functional>
#include <limits>
#include <span>
#include <vector>

namespace koberlin::sweep {

inline constexpr std::size_t kMergeBlock = 64;
inline constexpr std::size_t kNoSample = std::numeric_limits<std::size_t>::max();

// The first least and the first greatest value among some samples, NaN passed over; both
// indices kNoSample when there is none.
struct Extremes {
  std::size_t least = kNoSample;
  std::size_t greatest = kNoSample;
  double least_value = 0;
  double greatest_value = 0;
};

// The extremes of `values`, the samples from index `first` on.
Extremes ExtremesOf(std::size_t first, std::span<const double> values);

// The values of the samples from index `first` on, as many as `out` holds.
using ReadValues = std::function<void(std::size_t first, std::span<double> out)>;

// The samples, by index, that stand for one column, in frequency order: `first` and
// `second` are its least and greatest value in the order they were sampled (the same
// index when the column holds one value), with their values.
struct ColumnSamples {
  std::size_t column;
  std::size_t first;
  std::size_t second;
  double first_value;
  double second_value;
};

// The columns of samples whose frequency lies from `low_hz` to `high_hz` (both included):
// `columns` of them of equal width, the last also holding `high_hz`. `hz` ascending;
// `blocks` the ExtremesOf each kMergeBlock samples of the values `read` gives, in order (the
// last block may be shorter); samples whose value is NaN are
// passed over; an empty column is left out. Each column's ends are found by binary search;
// the block that holds a column's end is read whole, once for it and the next column.
std::vector<ColumnSamples> MergeColumns(std::span<const double> hz,
                                        std::span<const Extremes> blocks, const ReadValues& read,
                                        double low_hz, double high_hz, std::size_t columns);

// The index of the sample whose frequency is nearest `at_hz` (the lower one on a tie);
// `hz` ascending and not empty. By binary search.
std::size_t NearestSample(std::span<const double> hz, double at_hz);

}  // namespace koberlin::sweep
