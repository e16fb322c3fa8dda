#include "tests/sweep/trace_values.h"

namespace koberlin::sweep {

std::vector<double> TraceValues(ViewQuantity quantity, const Sweep& sweep, const Trace& trace) {
  std::vector<double> values(trace.re.size());
  TraceReader(quantity, sweep, trace).Read(0, values);
  return values;
}

}  // namespace koberlin::sweep
