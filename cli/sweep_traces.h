#pragma once
// A network file's samples on the run's Smith chart: one trace per port, named after the
// file and the port's parameter ("S11"), each sample a point with its texts as tooltip.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "cli/chart_file.h"
#include "run/result.h"
#include "touchstone/header.h"

namespace koberlin::cli {

class SweepTraces {
 public:
  explicit SweepTraces(ChartFile& chart) : chart_(chart) {}

  // The traces of the next file start with its first sample.
  void NextFile() { traces_.clear(); }

  // The sample of `port` (from 0) at `frequency`, its hertz as written; a failed result is
  // a gap in its trace.
  void Add(const std::string& file, const touchstone::Header& header, std::size_t port,
           std::string_view frequency, const run::Result& result);

 private:
  ChartFile& chart_;
  std::vector<smith::TraceId> traces_;  // the current file's, one per port
};

}  // namespace koberlin::cli
