#include "plot/plot_geometry.h"

#include <algorithm>
#include <cmath>

#include "plot/plot_svg.h"

namespace koberlin::plot {
namespace {

// About this many intervals between ticks on each axis.
constexpr int kFrequencyPieces = 8;
constexpr int kValuePieces = 6;

}  // namespace

PlotGeometry::PlotGeometry(const PlotData& data)
    : log_(data.scale == FrequencyScale::kLog), downwards_(AxisOf(data.quantity).downwards) {
  low_hz_ = data.low_hz;
  high_hz_ = data.high_hz;
  if (!(low_hz_ <= high_hz_)) {  // nothing drawn: the axis shows where the failed samples lie
    low_hz_ = data.undrawn_low_hz;
    high_hz_ = data.undrawn_high_hz;
  }
  if (data.marked && (!log_ || data.marked->low_hz > 0)) {
    low_hz_ = std::min(low_hz_, data.marked->low_hz);
    high_hz_ = std::max(high_hz_, data.marked->high_hz);
  }
  if (!(low_hz_ <= high_hz_)) {  // no sample at all
    low_hz_ = high_hz_ = log_ ? 1e9 : 0;
  }
  if (low_hz_ == high_hz_) {  // one frequency: in the middle of a short axis
    const double pad = log_ ? 0 : std::max(std::fabs(low_hz_) * 0.01, 1.0);
    low_hz_ = log_ ? low_hz_ / 1.1 : low_hz_ - pad;
    high_hz_ = log_ ? high_hz_ * 1.1 : high_hz_ + pad;
  }
  low_position_ = Position(low_hz_);
  high_position_ = Position(high_hz_);
  frequency_ticks_ =
      log_ ? LogTicks(low_hz_, high_hz_) : LinearTicks(low_hz_, high_hz_, kFrequencyPieces);

  const QuantityAxis& axis = AxisOf(data.quantity);
  double low = std::min(axis.baseline, data.low_value);
  double high = std::max(axis.baseline, data.high_value);
  if (data.limit && std::isfinite(*data.limit)) {
    low = std::min(low, *data.limit);
    high = std::max(high, *data.limit);
  }
  if (high == low) high = low + 1;
  const double step = RoundStep(high - low, kValuePieces);
  low_value_ = std::floor(low / step) * step;
  high_value_ = std::ceil(high / step) * step;
  for (double k = std::round(low_value_ / step); k * step <= high_value_ + step / 2; ++k) {
    value_ticks_.push_back({k * step, true});
  }
}

double PlotGeometry::Position(double hz) const {
  return log_ ? std::log10(hz) : hz;
}

double PlotGeometry::X(double hz) const {
  return kAreaLeft + (Position(hz) - low_position_) / (high_position_ - low_position_) * kAreaWidth;
}

double PlotGeometry::Y(double value) const {
  const double share =
      (std::clamp(value, low_value_, high_value_) - low_value_) / (high_value_ - low_value_);
  return downwards_ ? kAreaTop + share * kAreaHeight : kAreaTop + (1 - share) * kAreaHeight;
}

}  // namespace koberlin::plot
