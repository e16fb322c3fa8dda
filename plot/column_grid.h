#pragma once
// Where a plot's samples are merged: a grid of columns along the frequency axis (in hertz,
// or in decades for a log axis), shared by all traces, that grows as samples arrive, since
// the range of a sweep is known only when its file ends. Each column keeps, per trace, the
// count, the frequency range and the samples of least and greatest value, so that memory
// does not grow with the number of samples and no column's extremes are lost.
//
// The grid puts the first two positions half its width apart and doubles its column width
// (merging neighbours in pairs) whenever a sample falls outside it; the data then always
// spans more than a quarter of its kColumns columns, so a plot whose axis spans the data
// draws each column about a pixel wide or less.

#include <cstddef>
#include <string>
#include <vector>

namespace koberlin::plot {

// One sample kept as a column's extreme, and its tooltip as written in the SVG.
struct Extreme {
  double hz = 0;
  double value = 0;
  std::string title;
};

// What one trace's samples in one column leave.
struct Column {
  std::size_t samples = 0;  // 0: none fell here
  double low_hz = 0;
  double high_hz = 0;
  Extreme least;     // the first of the least values
  Extreme greatest;  // the first of the greatest values

  // Takes in `other`, a column of the same trace next to this one.
  void Merge(Column&& other);
};

class ColumnGrid {
 public:
  // Enough columns that a quarter of them is finer than the pixels of a plot's width.
  static constexpr std::size_t kColumns = 4096;

  // Adds a trace with every column empty; traces are numbered from 0.
  void AddTrace();

  // Where a sample of `trace` at `position` lands, the grid grown first if need be, and
  // whether it became the column's least or greatest value (both for the first sample
  // there): the caller then writes that extreme's title. `position` must be finite.
  struct Landing {
    Column& column;
    bool least;
    bool greatest;
  };
  Landing Add(std::size_t trace, double position, double hz, double value);

  const std::vector<Column>& columns(std::size_t trace) const { return traces_[trace]; }
  std::size_t trace_count() const { return traces_.size(); }

  // The position of the start of column `index`, and a column's width (0 while every
  // sample has had the same position).
  double ColumnStart(std::size_t index) const;
  double width() const { return width_; }

 private:
  std::size_t IndexOf(double position);
  void Grow(bool downwards);

  std::vector<std::vector<Column>> traces_;
  bool started_ = false;
  double origin_ = 0;
  double width_ = 0;
};

}  // namespace koberlin::plot
