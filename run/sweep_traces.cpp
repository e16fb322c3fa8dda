/*
 * Feeds each port's sample of a sweep to a Smith chart as a point on that port's trace, making one
 * trace per port when the file's first sample arrives.
 */
#include "run/sweep_traces.h"

#include <charconv>
#include <limits>
#include <string>

#include "run/result_title.h"
#include "run/trace_names.h"

namespace koberlin::run {

void SweepTraces::Add(const SweepSample& sample) {
  constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();
  // StartFile empties the list, and only a sample carries the header's port count, so the traces
  // are made here.
  if (traces_.empty()) {
    for (std::size_t p = 1; p <= sample.header.ports; ++p) {
      const std::string parameter = " " + PortParameter(sample.header, p);
      traces_.push_back(chart_.AddTrace(std::string(sample.file) + parameter,
                                        std::string(BaseName(sample.file)) + parameter));
    }
  }
  // A frequency text that from_chars cannot read leaves hertz as NaN.
  double hertz = kNoValue;
  std::from_chars(sample.frequency.data(), sample.frequency.data() + sample.frequency.size(),
                  hertz);
  const Result& result = sample.result;
  const bool drawn = !result.failed();
  const TComplex& gamma = result.values.ReflCoeff;
  // A failed sample still adds a point, with NaN coordinates, to form its gap.
  chart_.AddTracePoint(traces_[sample.port], hertz, drawn ? gamma.Re.ToDouble() : kNoValue,
                       drawn ? gamma.Im.ToDouble() : kNoValue, ResultTitle(result, true).lines());
}

}  // namespace koberlin::run
