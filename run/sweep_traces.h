#pragma once
// A network file's samples on a Smith chart: one trace per port, named after the file and
// the port's parameter ("S11"), each sample a point with its texts as tooltip. The legend
// names the file by its base name ("ring.s2p S11"), the tooltips by its path as given.

#include <vector>

#include "run/sweep_sample.h"
#include "smith/smith_chart.h"

namespace koberlin::run {

// The caption of a chart of sweeps: each port's reflection is drawn against its own
// reference.
inline constexpr const char* kSweepChartZ0 = "per port";

class SweepTraces final : public SweepSink {
 public:
  explicit SweepTraces(smith::SmithChart& chart) : chart_(chart) {}

  // The traces of the next file start with its first sample.
  void StartFile() override { traces_.clear(); }

  // A failed result is a gap in its trace.
  void Add(const SweepSample& sample) override;

 private:
  smith::SmithChart& chart_;
  std::vector<smith::TraceId> traces_;  // the current file's, one per port
};

}  // namespace koberlin::run
