#pragma once
// A network file's sweep as the measurement window holds it: plain numbers, enough to draw
// any view of it, without the texts, which are worked out only for a sample that is shown.

#include <cstddef>
#include <string>
#include <vector>

#include "core/expects.h"
#include "sweep/sweep_record.h"

namespace koberlin::sweep {

// One matrix entry over the sweep: its complex value at each frequency of the file, as the
// run stores it (a reflection is the reflection coefficient against the port's reference);
// NaN in both parts where the sample's run failed.
struct Trace {
  std::size_t to = 0;    // the port it reaches, from 0
  std::size_t from = 0;  // the port it leaves, from 0; equal to `to` for a reflection
  std::vector<double> re;
  std::vector<double> im;
};

struct Sweep {
  std::string file;                  // the path it was read from
  std::vector<double> frequency_hz;  // one per row of network data, ascending
  std::vector<Trace> reflections;    // one per port, port 1 first
  std::vector<Trace> transmissions;  // of a file of two ports or more: S21, S12, ...
  SweepRecord record;                // for the texts of a sample (sample_result.h)
};

// The record of sweep.transmissions[t], which a sweep read from a file holds.
inline const TransmissionRecord& TransmissionRecordOf(const Sweep& sweep, std::size_t t) {
  KOBERLIN_EXPECTS(t < sweep.record.transmissions.size());
  return sweep.record.transmissions[t];
}

}  // namespace koberlin::sweep
