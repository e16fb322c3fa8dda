#include "run/transmission_run.h"

#include <utility>

#include "calc/quantity_text.h"
#include "core/float_error.h"
#include "core/reflection.h"
#include "run/sample_run.h"
#include "text/number_reader.h"

namespace koberlin::run {
namespace {

// The step from one phase to the next, taken the shorter way round; exactly half a turn
// stays as it is, as numpy's unwrap leaves it.
Extended PhaseStep(Real6 from, Real6 to) {
  const Extended step = to.Load() - from.Load();
  if (step > Extended(180)) return step - Extended(360);
  if (step < Extended(-180)) return step + Extended(360);
  return step;
}

// The gain and the phase of the stored value `value()` gives, or throws.
template <typename Value>
void Run(const Value& value, Transmission& result) {
  result.gain_text.clear();
  result.phase_text.clear();
  result.delay_text.clear();
  result.error.clear();
  const ExtendedScope scope;
  try {
    const TComplex polar = RectToPolar(value());
    result.gain_db = Real6::Store(Log10(polar.Re).Load() * 20);
    result.gain_text = QuantityText(Quantity::kGain, result.gain_db);
    result.phase_deg = polar.Im;
    result.phase_text = QuantityText(Quantity::kPhase, result.phase_deg);
  } catch (const FloatingPointError& e) {
    result.error = ShownMessage(e);
  }
}

}  // namespace

void RunTransmission(touchstone::Format format, const touchstone::Entry& entry,
                     Transmission& result) {
  Run([&] { return SampleValue(format, entry); }, result);
}

void RunStoredTransmission(const TComplex& value, Transmission& result) {
  Run([&] { return value; }, result);
}

void TransmissionSweep::Start(std::size_t count) {
  count_ = count;
  held_count_ = 0;
  last_phase_.assign(count, std::nullopt);
  last_unwrapped_.assign(count, Extended{});
}

bool TransmissionSweep::Add(touchstone::Format format, std::string_view hertz,
                            std::span<const touchstone::Entry> entries) {
  const ExtendedScope scope;
  next_results_.resize(count_);
  // The reader's frequencies are plain decimals of at most 100 places on either side.
  next_.hertz = *ReadNumber(hertz);
  next_.phases.resize(count_);
  for (std::size_t t = 0; t < count_; ++t) {
    Transmission& result = next_results_[t];
    RunTransmission(format, entries[t], result);
    next_.phases[t].reset();
    if (result.phase_text.empty()) continue;
    // Unwrapped from the last phase there was, past any frequency whose value failed.
    const Extended unwrapped =
        last_phase_[t] ? last_unwrapped_[t] + PhaseStep(*last_phase_[t], result.phase_deg)
                       : result.phase_deg.Load();
    last_phase_[t] = result.phase_deg;
    last_unwrapped_[t] = unwrapped;
    next_.phases[t] = unwrapped;
  }
  const bool completes = held_count_ > 0;
  if (completes) CompleteHeld(held_count_ == 2 ? before_ : held_, next_);
  std::swap(before_, held_);
  std::swap(held_, next_);
  std::swap(held_results_, next_results_);
  if (held_count_ < 2) ++held_count_;
  return completes;
}

bool TransmissionSweep::Finish() {
  if (held_count_ == 0) return false;
  if (held_count_ == 2) {
    CompleteHeld(before_, held_);
  } else {
    std::swap(done_, held_results_);  // one frequency alone: no delay
  }
  held_count_ = 0;
  return true;
}

void TransmissionSweep::CompleteHeld(const Step& before, const Step& after) {
  const Extended span = (after.hertz - before.hertz) * Extended(360);
  for (std::size_t t = 0; t < count_; ++t) {
    Transmission& result = held_results_[t];
    if (result.failed() || !before.phases[t] || !after.phases[t]) continue;
    try {
      if (span == Extended{}) throw FloatingPointError(FloatingPointError::Kind::DivisionByZero);
      result.delay_s = Real6::Store(-(*after.phases[t] - *before.phases[t]) / span);
      result.delay_text = QuantityText(Quantity::kGroupDelay, result.delay_s);
    } catch (const FloatingPointError& e) {
      result.error = ShownMessage(e);
    }
  }
  std::swap(done_, held_results_);
}

}  // namespace koberlin::run
