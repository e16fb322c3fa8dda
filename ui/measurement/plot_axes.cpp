/*
 * Keeps the plot's frequency and value ranges apart from the Qt axes. Fit or ZoomTo set the
 * ranges, Show copies them onto the two axes, and HzOf, YOf and ValueOf map between plot-area
 * coordinates and hertz or values. Fit also picks the frequency unit, and Show divides the hertz
 * range by it.
 */
#include "ui/measurement/plot_axes.h"

#include <QChart>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "plot/plot_data.h"
#include "plot/ticks.h"
#include "sweep/sweep.h"
#include "sweep/trace_summary.h"
#include "sweep/view_quantity.h"
#include "text/frequency_text.h"

namespace koberlin::measurement {

double LimitMagnitude(const bands::Limit& limit) {
  // For VSWR the magnitude is (v - 1) / (v + 1), so a VSWR of 2 gives 1/3. Any other kind is taken
  // as decibels, so 20 gives 10^(-1) = 0.1.
  if (limit.kind == bands::Limit::Kind::kVswr) return (limit.value - 1) / (limit.value + 1);
  return std::pow(10.0, -limit.value / 20);
}

PlotAxes::PlotAxes(QChart& chart) : x_axis_(new QValueAxis), y_axis_(new QValueAxis) {
  for (QValueAxis* axis : {x_axis_, y_axis_}) {
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0);
    axis->setLabelFormat(QStringLiteral("%.6g"));
  }
  chart.addAxis(x_axis_, Qt::AlignBottom);
  chart.addAxis(y_axis_, Qt::AlignLeft);
}

void PlotAxes::Fit(std::span<const sweep::Sweep> sweeps, Quantity quantity,
                   const std::vector<const sweep::TraceSummary*>& summaries,
                   const std::optional<bands::Limit>& limit) {
  double low_hz = kInfinity;
  double high_hz = -kInfinity;
  for (const sweep::Sweep& sweep : sweeps) {
    if (sweep.frequency_hz.empty()) continue;
    low_hz = std::min(low_hz, sweep.frequency_hz.front());
    high_hz = std::max(high_hz, sweep.frequency_hz.back());
  }
  // If no sweep has samples, low is still +inf and high -inf, and the plot spans 0 to 1 Hz.
  if (!(low_hz <= high_hz)) {
    low_hz = 0;
    high_hz = 1;
  }
  // A single frequency gets a 1 Hz span around it, so HzOf never works with a zero width.
  if (low_hz == high_hz) {
    low_hz -= 0.5;
    high_hz += 0.5;
  }
  const plot::QuantityAxis& axis = sweep::ViewAxis(quantity);
  stand_in_ = axis.stand_in;
  // The baseline is always on the value axis. A summary whose low lies above its high has no
  // finite values and is skipped.
  double low = axis.baseline;
  double high = low;
  for (const sweep::TraceSummary* summary : summaries) {
    if (summary->low > summary->high) continue;
    low = std::min(low, summary->low);
    high = std::max(high, summary->high);
  }
  // The limit widens the range only for reflection quantities, and only when it maps to a finite
  // value.
  if (limit && !sweep::OfTransmissions(quantity)) {
    const double at_limit = plot::QuantityOfMagnitude(quantity, LimitMagnitude(*limit));
    if (std::isfinite(at_limit)) {
      low = std::min(low, at_limit);
      high = std::max(high, at_limit);
    }
  }
  // A flat range gets one unit added above it. Both ends then go out to whole steps: 0.3 to 7.3
  // with a step of 2 becomes 0 to 8.
  if (high == low) high = low + 1;
  const double step = plot::RoundStep(high - low, 6);
  low_value_ = std::floor(low / step) * step;
  high_value_ = std::ceil(high / step) * step;
  low_hz_ = low_hz;
  high_hz_ = high_hz;
  zoomed_ = false;
  // The unit follows whichever end has the larger magnitude, and it goes no higher than gigahertz.
  const HertzUnit unit =
      UnitOfHertz(std::max(std::fabs(low_hz), std::fabs(high_hz)), LargestUnit::kGigahertz);
  unit_ = {unit.hz, unit.name};
  x_axis_->setTitleText(QObject::tr("Frequency (%1)").arg(QString::fromLatin1(unit_.name)));
  y_axis_->setTitleText(QString::fromUtf8(axis.title));
  y_axis_->setReverse(axis.downwards);
}

void PlotAxes::ZoomTo(double hz_a, double hz_b, double value_a, double value_b) {
  low_hz_ = std::min(hz_a, hz_b);
  high_hz_ = std::max(hz_a, hz_b);
  if (value_a != value_b) {
    low_value_ = std::min(value_a, value_b);
    high_value_ = std::max(value_a, value_b);
  }
  zoomed_ = true;
}

void PlotAxes::Show() {
  // Qt Charts lays out every tick as soon as the range or the step changes: the wider of
  // the old and the new step is set first, so that a wide new range never meets a narrow
  // old step (a sweep of -6000 dB to 800 dB would make thousands of ticks).
  const auto fit = [](QValueAxis* axis, double low, double high) {
    const double step = plot::RoundStep(high - low, 6);
    axis->setTickInterval(std::max(step, axis->tickInterval()));
    axis->setRange(low, high);
    axis->setTickInterval(step);
  };
  fit(x_axis_, low_hz_ / unit_.hz, high_hz_ / unit_.hz);
  fit(y_axis_, low_value_, high_value_);
}

double PlotAxes::Clamped(double value) const {
  if (value >= stand_in_) return high_value_;
  if (value == -kInfinity) return low_value_;
  return value;
}

double PlotAxes::HzOf(double x, const QRectF& area) const {
  // The mapping is linear: the area's left edge is low_hz_ and its right edge high_hz_. A point
  // outside the area maps to a frequency outside the range.
  return low_hz_ + (x - area.left()) / area.width() * (high_hz_ - low_hz_);
}

double PlotAxes::YOf(double value, const QRectF& area) const {
  const double t = (value - low_value_) / (high_value_ - low_value_);
  // t runs from 0 at low_value_ to 1 at high_value_. A reversed axis puts low_value_ at the top of
  // the area.
  return y_axis_->isReverse() ? area.top() + t * area.height() : area.bottom() - t * area.height();
}

double PlotAxes::ValueOf(double y, const QRectF& area) const {
  // This is the inverse of YOf, reversed in the same way.
  const double t =
      y_axis_->isReverse() ? (y - area.top()) / area.height() : (area.bottom() - y) / area.height();
  return low_value_ + t * (high_value_ - low_value_);
}

}  // namespace koberlin::measurement
