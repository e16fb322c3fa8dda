#pragma once
// A network file's samples on the run's Smith chart: one trace per port, named after the
// file and the port's parameter ("S11"), each sample a point with its texts as tooltip.

#include <cstddef>
#include <vector>

#include "cli/chart_file.h"
#include "cli/sweep_form.h"

namespace koberlin::cli {

class SweepTraces final : public SweepSink {
 public:
  explicit SweepTraces(ChartFile& chart) : chart_(chart) {}

  // The traces of the next file start with its first sample.
  void StartFile() override { traces_.clear(); }

  // A failed result is a gap in its trace.
  void Add(const SweepSample& sample) override;

 private:
  ChartFile& chart_;
  std::vector<smith::TraceId> traces_;  // the current file's, one per port
};

}  // namespace koberlin::cli
