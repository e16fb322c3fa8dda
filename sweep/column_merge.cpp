#include "sweep/column_merge.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace koberlin::sweep {
namespace {

// Takes in the extremes of samples that come after those of `into`: the first of equal
// extremes stays, as in the converter's plot.
void Combine(Extremes& into, const Extremes& later) {
  if (later.least == kNoSample) return;
  if (into.least == kNoSample || later.least_value < into.least_value) {
    into.least = later.least;
    into.least_value = later.least_value;
  }
  if (into.greatest == kNoSample || later.greatest_value > into.greatest_value) {
    into.greatest = later.greatest;
    into.greatest_value = later.greatest_value;
  }
}

// The values of the blocks that columns' ends cut, read whole and kept while the next
// column begins in the same block: each such block is read once, from its start (where a
// group delay's phase is marked).
class CutBlocks {
 public:
  CutBlocks(std::size_t count, const ReadValues& read) : count_(count), read_(read) {}

  // The extremes of the samples from `begin` up to `end`.
  Extremes Of(std::size_t begin, std::size_t end) {
    Extremes extremes;
    while (begin < end) {
      const std::size_t block = begin / kMergeBlock;
      const std::size_t start = block * kMergeBlock;
      const std::size_t stop = std::min(end, start + kMergeBlock);
      if (block != block_) {
        block_ = block;
        read_(start, std::span<double>(values_.data(), std::min(kMergeBlock, count_ - start)));
      }
      Combine(extremes, ExtremesOf(begin, std::span<const double>(values_.data() + (begin - start),
                                                                  stop - begin)));
      begin = stop;
    }
    return extremes;
  }

 private:
  std::size_t count_;
  const ReadValues& read_;
  std::size_t block_ = kNoSample;  // whose values are kept
  std::array<double, kMergeBlock> values_{};
};

}  // namespace

Extremes ExtremesOf(std::size_t first, std::span<const double> values) {
  Extremes extremes;
  for (std::size_t k = 0; k < values.size(); ++k) {
    const double value = values[k];
    if (std::isnan(value)) continue;
    Combine(extremes, {first + k, first + k, value, value});
  }
  return extremes;
}

std::vector<ColumnSamples> MergeColumns(std::span<const double> hz,
                                        std::span<const Extremes> blocks, const ReadValues& read,
                                        double low_hz, double high_hz, std::size_t columns) {
  std::vector<ColumnSamples> merged;
  if (columns == 0 || !(low_hz <= high_hz)) return merged;
  const auto begin =
      static_cast<std::size_t>(std::lower_bound(hz.begin(), hz.end(), low_hz) - hz.begin());
  const auto end = static_cast<std::size_t>(
      std::upper_bound(hz.begin() + static_cast<std::ptrdiff_t>(begin), hz.end(), high_hz) -
      hz.begin());
  const double per_hz = high_hz > low_hz ? static_cast<double>(columns) / (high_hz - low_hz) : 0;
  const auto column_of = [&](std::size_t i) {
    return std::min(columns - 1, static_cast<std::size_t>((hz[i] - low_hz) * per_hz));
  };
  CutBlocks cut(hz.size(), read);
  for (std::size_t first = begin; first < end;) {
    // The column's samples run on while their column is the same: it grows with the
    // frequency.
    const std::size_t column = column_of(first);
    std::size_t last = first + 1;
    for (std::size_t count = end - last; count > 0;) {
      const std::size_t half = count / 2;
      if (column_of(last + half) == column) {
        last += half + 1;
        count -= half + 1;
      } else {
        count = half;
      }
    }
    // The blocks it holds whole, and the samples of those its ends cut.
    const std::size_t whole_begin = (first + kMergeBlock - 1) / kMergeBlock;
    const std::size_t whole_end = last / kMergeBlock;
    Extremes extremes;
    if (whole_begin >= whole_end) {
      extremes = cut.Of(first, last);
    } else {
      extremes = cut.Of(first, whole_begin * kMergeBlock);
      for (std::size_t b = whole_begin; b < whole_end; ++b) Combine(extremes, blocks[b]);
      Combine(extremes, cut.Of(whole_end * kMergeBlock, last));
    }
    if (extremes.least != kNoSample) {
      const bool least_first = extremes.least <= extremes.greatest;
      merged.push_back({column, least_first ? extremes.least : extremes.greatest,
                        least_first ? extremes.greatest : extremes.least,
                        least_first ? extremes.least_value : extremes.greatest_value,
                        least_first ? extremes.greatest_value : extremes.least_value});
    }
    first = last;
  }
  return merged;
}

std::size_t NearestSample(std::span<const double> hz, double at_hz) {
  const auto above = std::lower_bound(hz.begin(), hz.end(), at_hz);
  if (above == hz.begin()) return 0;
  if (above == hz.end()) return hz.size() - 1;
  const auto below = above - 1;
  const std::size_t index = static_cast<std::size_t>(below - hz.begin());
  return at_hz - *below <= *above - at_hz ? index : index + 1;
}

}  // namespace koberlin::sweep
