#include "sweep/sweep_failures.h"

#include "sweep/sample_text.h"

namespace koberlin::sweep {

SweepFailures FailuresOf(const Sweep& sweep) {
  SweepFailures failures;
  const FailedSample* first = nullptr;
  SampleRef first_at;
  const auto take = [&](bool transmission, std::size_t trace,
                        const std::vector<FailedSample>& failed) {
    failures.count += failed.size();
    // Each trace's are ascending: only its first can be the sweep's.
    if (failed.empty() || (first && failed.front().sample >= first->sample)) return;
    first = &failed.front();
    first_at = {0, transmission, trace, first->sample};
  };
  for (std::size_t t = 0; t < sweep.record.reflections.size(); ++t) {
    take(false, t, sweep.record.reflections[t].failures);
  }
  for (std::size_t t = 0; t < sweep.record.transmissions.size(); ++t) {
    take(true, t, sweep.record.transmissions[t].failures);
  }
  if (first) {
    failures.line = first->line;
    failures.what = TraceName(sweep, first_at) + ": " + first->error;
  }
  return failures;
}

}  // namespace koberlin::sweep
