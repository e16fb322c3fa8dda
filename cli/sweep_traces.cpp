#include "cli/sweep_traces.h"

#include <charconv>
#include <limits>
#include <string>

namespace koberlin::cli {

std::string TraceName(std::string_view file, const touchstone::Header& header, std::size_t port) {
  const std::string index = std::to_string(port);
  return std::string(file) + " " + touchstone::LetterOf(header.parameter) + index +
         (port < 10 ? "" : ",") + index;
}

void SweepTraces::Add(const SweepSample& sample) {
  constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();
  if (traces_.empty()) {
    for (std::size_t p = 1; p <= sample.header.ports; ++p) {
      traces_.push_back(chart_.chart().AddTrace(TraceName(sample.file, sample.header, p)));
    }
  }
  double hertz = kNoValue;
  std::from_chars(sample.frequency.data(), sample.frequency.data() + sample.frequency.size(),
                  hertz);
  const run::Result& result = sample.result;
  const bool drawn = !result.failed();
  const TComplex& gamma = result.values.ReflCoeff;
  chart_.chart().AddTracePoint(traces_[sample.port], hertz, drawn ? gamma.Re.ToDouble() : kNoValue,
                               drawn ? gamma.Im.ToDouble() : kNoValue,
                               ResultTitle(result, true).lines());
}

}  // namespace koberlin::cli
