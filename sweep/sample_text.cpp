#include "sweep/sample_text.h"

#include "calc/quantities.h"
#include "run/trace_names.h"
#include "sweep/marker_row.h"
#include "sweep/sample_result.h"

namespace koberlin::sweep {

std::string TraceName(const Sweep& sweep, const SampleRef& at) {
  if (!at.transmission) return "port " + std::to_string(at.trace + 1);
  return "S" + PortText(sweep, at);
}

std::string SampleText(std::span<const Sweep> sweeps, const SampleRef& at) {
  const Sweep& sweep = sweeps[at.sweep];
  std::string text = std::string(run::BaseName(sweep.file)) + ", " + TraceName(sweep, at) +
                     "\nFrequency: " + FrequencyText(sweep, at.sample) + " Hz\n";
  std::string error;
  if (at.transmission) {
    const run::Transmission result = TransmissionResult(sweep, at.trace, at.sample);
    text.append(InfoOf(Quantity::kGain).label).append(": ").append(result.gain_text);
    text.append("\n").append(InfoOf(Quantity::kPhase).label).append(": ").append(result.phase_text);
    text.append("\n").append(InfoOf(Quantity::kGroupDelay).label).append(": ");
    text.append(result.delay_text);
    error = result.error;
  } else {
    const run::Result result = SampleResult(sweep, at.trace, at.sample);
    for (std::size_t q = 0; q < kQuantityCount; ++q) {
      if (q > 0) text += '\n';
      text.append(kQuantities[q].label).append(": ").append(result.texts[q]);
    }
    error = result.error;
  }
  if (!error.empty()) text += "\nError: " + error;
  return text;
}

}  // namespace koberlin::sweep
