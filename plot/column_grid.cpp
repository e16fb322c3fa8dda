#include "plot/column_grid.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace koberlin::plot {

void Column::Merge(Column&& other) {
  if (other.samples == 0) return;
  if (samples == 0) {
    *this = std::move(other);
    return;
  }
  // Ties go to the lower frequency, as if the samples had come in the order of the sweep.
  const auto earlier = [](const Extreme& a, const Extreme& b) { return a.hz < b.hz; };
  if (other.least.value < least.value ||
      (other.least.value == least.value && earlier(other.least, least))) {
    least = std::move(other.least);
  }
  if (other.greatest.value > greatest.value ||
      (other.greatest.value == greatest.value && earlier(other.greatest, greatest))) {
    greatest = std::move(other.greatest);
  }
  samples += other.samples;
  low_hz = std::min(low_hz, other.low_hz);
  high_hz = std::max(high_hz, other.high_hz);
}

void ColumnGrid::AddTrace() {
  traces_.emplace_back(kColumns);
}

double ColumnGrid::ColumnStart(std::size_t index) const {
  return origin_ + static_cast<double>(index) * width_;
}

// Doubles the width; upwards the origin stays, downwards the grid's old range becomes its
// upper half. Either way neighbours merge in pairs.
void ColumnGrid::Grow(bool downwards) {
  const std::size_t shift = downwards ? kColumns : 0;
  if (downwards) origin_ -= static_cast<double>(kColumns) * width_;
  width_ *= 2;
  for (std::vector<Column>& columns : traces_) {
    std::vector<Column> grown(kColumns);
    for (std::size_t i = 0; i < kColumns; ++i) grown[(i + shift) / 2].Merge(std::move(columns[i]));
    columns = std::move(grown);
  }
}

std::size_t ColumnGrid::IndexOf(double position) {
  if (!started_) {
    started_ = true;
    origin_ = position;
  }
  while (true) {
    if (width_ == 0) {
      if (position == origin_) return 0;
      // The first two positions are half the grid apart, so that the data spans more
      // than a quarter of it from the start, as after any growth.
      width_ = std::fabs(position - origin_) / (kColumns / 2);
      if (position < origin_) {
        for (std::vector<Column>& columns : traces_) std::swap(columns[0], columns[kColumns / 2]);
        origin_ = position;
      }
      continue;
    }
    const double index = std::floor((position - origin_) / width_);
    if (index >= 0 && index < static_cast<double>(kColumns)) return static_cast<std::size_t>(index);
    Grow(index < 0);
  }
}

ColumnGrid::Landing ColumnGrid::Add(std::size_t trace, double position, double hz, double value) {
  Column& column = traces_[trace][IndexOf(position)];
  if (column.samples++ == 0) {
    column.low_hz = column.high_hz = hz;
    column.least.hz = column.greatest.hz = hz;
    column.least.value = column.greatest.value = value;
    return {column, true, true};
  }
  column.low_hz = std::min(column.low_hz, hz);
  column.high_hz = std::max(column.high_hz, hz);
  // Equal values keep the first; within a file that is the lower frequency.
  const bool least = value < column.least.value;
  const bool greatest = value > column.greatest.value;
  // The caller writes the new extreme's title over the old one, reusing its storage.
  if (least) column.least.hz = hz, column.least.value = value;
  if (greatest) column.greatest.hz = hz, column.greatest.value = value;
  return {column, least, greatest};
}

}  // namespace koberlin::plot
