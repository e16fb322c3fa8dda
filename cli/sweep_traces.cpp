#include "cli/sweep_traces.h"

#include <charconv>
#include <limits>

namespace koberlin::cli {

void SweepTraces::Add(const std::string& file, const touchstone::Header& header, std::size_t port,
                      std::string_view frequency, const run::Result& result) {
  constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();
  if (traces_.empty()) {
    const char kind = touchstone::LetterOf(header.parameter);
    for (std::size_t p = 1; p <= header.ports; ++p) {
      const std::string index = std::to_string(p);
      traces_.push_back(
          chart_.chart().AddTrace(file + " " + kind + index + (p < 10 ? "" : ",") + index));
    }
  }
  double hertz = kNoValue;
  std::from_chars(frequency.data(), frequency.data() + frequency.size(), hertz);
  const bool drawn = !result.failed();
  const TComplex& gamma = result.values.ReflCoeff;
  chart_.chart().AddTracePoint(traces_[port], hertz, drawn ? gamma.Re.ToDouble() : kNoValue,
                               drawn ? gamma.Im.ToDouble() : kNoValue,
                               ResultTitle(result, true).lines());
}

}  // namespace koberlin::cli
