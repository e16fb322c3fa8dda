#include "sweep/view_quantity.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "core/expects.h"
#include "plot/frequency_plot.h"

namespace koberlin::sweep {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

constexpr plot::QuantityAxis kGroupDelayAxis{"group delay", "Group delay (ns)", false, 0,
                                             std::numeric_limits<double>::infinity()};

// A cursor over a list ascending by sample, for samples asked in ascending order: whether
// `sample` is in it, past the list's entries before it.
template <typename Entry>
class SampleCursor {
 public:
  SampleCursor(const std::vector<Entry>& entries, std::size_t first)
      : at_(std::lower_bound(entries.begin(), entries.end(), first,
                             [](const Entry& e, std::size_t s) { return e.sample < s; })),
        end_(entries.end()) {}

  bool Holds(std::size_t sample) {
    while (at_ != end_ && at_->sample < sample) ++at_;
    return at_ != end_ && at_->sample == sample;
  }

 private:
  typename std::vector<Entry>::const_iterator at_;
  typename std::vector<Entry>::const_iterator end_;
};

}  // namespace

bool OfTransmissions(Quantity quantity) {
  return quantity == Quantity::kGain || quantity == Quantity::kPhase ||
         quantity == Quantity::kGroupDelay;
}

const plot::QuantityAxis& ViewAxis(Quantity quantity) {
  return quantity == Quantity::kGroupDelay ? kGroupDelayAxis : plot::AxisOf(quantity);
}

const Trace& TraceOf(Quantity quantity, const Sweep& sweep, std::size_t index) {
  const std::vector<Trace>& traces =
      OfTransmissions(quantity) ? sweep.transmissions : sweep.reflections;
  KOBERLIN_EXPECTS(index < traces.size());
  return traces[index];
}

TraceReader::TraceReader(Quantity quantity, const Sweep& sweep, std::size_t index)
    : quantity_(quantity), trace_(TraceOf(quantity, sweep, index)) {
  if (quantity == Quantity::kGroupDelay) {
    record_ = &TransmissionRecordOf(sweep, index);
    KOBERLIN_EXPECTS(record_->delays.size() == trace_.re.size());
  }
}

double TraceReader::At(std::size_t sample) const {
  double value = kNaN;
  Read(sample, {&value, 1});
  return value;
}

void TraceReader::Read(std::size_t first, std::span<double> out) const {
  if (record_) return ReadStoredDelays(first, out);
  for (std::size_t k = 0; k < out.size(); ++k) {
    const std::size_t i = first + k;
    out[k] = plot::QuantityOfMagnitude(quantity_, std::hypot(trace_.re[i], trace_.im[i]));
  }
}

// The samples without a delay are looked up once for the run, not once per sample: a run
// may start anywhere in a million samples.
void TraceReader::ReadStoredDelays(std::size_t first, std::span<double> out) const {
  SampleCursor undelayed(record_->undelayed, first);
  SampleCursor failed(record_->failures, first);
  for (std::size_t k = 0; k < out.size(); ++k) {
    const std::size_t i = first + k;
    out[k] = undelayed.Holds(i) || failed.Holds(i) ? kNaN : record_->delays[i].ToDouble() * 1e9;
  }
}

}  // namespace koberlin::sweep
