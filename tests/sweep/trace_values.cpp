#include "tests/sweep/trace_values.h"

namespace koberlin::sweep {

std::vector<double> TraceValues(Quantity quantity, const Sweep& sweep, std::size_t index) {
  const TraceReader reader(quantity, sweep, index);
  std::vector<double> values(reader.size());
  reader.Read(0, values);
  return values;
}

}  // namespace koberlin::sweep
