/*
 * Runs each sample of one reflection through a matching network, reusing one Result. A missing
 * input or a failed run leaves NaN in its place, which the index and the column merge pass over.
 */
#include "sweep/matched_overlay.h"

#include <limits>
#include <optional>

#include "sweep/sample_result.h"

namespace koberlin::sweep {

Sweep MatchedOverlay(const Sweep& sweep, std::size_t port, const matching::BuiltNetwork& network,
                     const std::atomic<bool>& cancel) {
  Sweep overlay;
  overlay.file = sweep.file;
  overlay.frequency_hz = sweep.frequency_hz;
  for (const Trace& trace : sweep.reflections)
    overlay.reflections.push_back({trace.to, trace.from, {}, {}});
  Trace& matched = overlay.reflections[port];
  const std::size_t samples = sweep.frequency_hz.size();
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  matched.re.assign(samples, kNaN);
  matched.im.assign(samples, kNaN);

  // The inputs are stored values, written back as rectangular numbers.
  touchstone::Header header = sweep.record.header;
  // The format is set to RI because the inputs are handed over as stored real and imaginary parts,
  // whatever the file's own format.
  header.format = touchstone::Format::RI;
  const ExtendedScope scope;
  run::Result result;
  // Often enough that a cancel is seen within a millisecond or so.
  constexpr std::size_t kCancelStride = 1024;
  for (std::size_t s = 0; s < samples; ++s) {
    // The flag is checked at samples 0, 1024, 2048 and so on; the empty Sweep tells the caller of
    // a cancel, not a partial overlay.
    if (s % kCancelStride == 0 && cancel.load(std::memory_order_relaxed)) return {};
    const std::optional<TComplex> input = ReflectionInput(sweep, port, s);
    if (!input) continue;
    run::RunMatchedSample(header, port, {input->Re.Load(), input->Im.Load()},
                               FrequencyText(sweep, s), network, result, run::Texts::kSkipped);
    // A failed sample keeps the NaN it was given by the assign above.
    if (result.failed()) continue;
    matched.re[s] = result.values.ReflCoeff.Re.ToDouble();
    matched.im[s] = result.values.ReflCoeff.Im.ToDouble();
  }
  return overlay;
}

}  // namespace koberlin::sweep
