#pragma once
// The vertices of all traces, in an anonymous temporary file (in TMPDIR, else /tmp) rather
// than in memory, so that a sweep of millions of samples keeps the chart's memory flat.
// Created on the first vertex; the system removes the file when it is closed, even after
// a crash.

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "smith/chart_layout.h"

namespace koberlin::smith {

class VertexSpill {
 public:
  // Throws std::system_error when the file cannot be created or written.
  void Append(std::size_t trace, ChartPoint at);

  // Calls `visit` with each vertex of `trace` in the order appended. Throws
  // std::system_error when the file cannot be read back.
  void ForEach(std::size_t trace, const std::function<void(ChartPoint)>& visit) const;

 private:
  // Positions need no more than a float's precision: a hundredth of a unit is far below
  // what the SVG writes.
  struct Record {
    std::uint32_t trace;
    float x;
    float y;
  };
  struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };

  void Flush();

  std::unique_ptr<std::FILE, FileCloser> file_;
  std::vector<Record> pending_;  // not yet written to the file
};

}  // namespace koberlin::smith
