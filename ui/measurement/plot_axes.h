#pragma once
// The frequency plot's axes and the part of the plane they show: fitted to what is drawn
// or zoomed into by the user, with the mapping between values and the plot area. The
// frequency axis is labelled in the unit its range calls for; the value axis runs
// downwards for the quantities the converter's plot draws so.

#include <QRectF>
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "bands/band_finder.h"
#include "sweep/sweep.h"
#include "sweep/trace_summary.h"
#include "sweep/view_quantity.h"

class QChart;
class QValueAxis;

namespace koberlin::measurement {

inline constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The frequency unit the axis is labelled in.
struct FrequencyUnit {
  double hz;
  const char* name;
};

// The magnitude of the reflection coefficient at the limit.
double LimitMagnitude(const bands::Limit& limit);

class PlotAxes {
 public:
  // Adds both axes to `chart`, which owns them.
  explicit PlotAxes(QChart& chart);

  QValueAxis* x() const { return x_axis_; }
  QValueAxis* y() const { return y_axis_; }

  // The whole sweep, and a value axis that holds every finite value of the summaries
  // short of the quantity's stand-ins, its baseline and the limit, widened to whole
  // ticks; the axes' titles follow the quantity.
  void Fit(std::span<const sweep::Sweep> sweeps, Quantity quantity,
           const std::vector<const sweep::TraceSummary*>& summaries,
           const std::optional<bands::Limit>& limit);
  // The rectangle from (hz_a, value_a) to (hz_b, value_b); the values stay as they are
  // when they are equal.
  void ZoomTo(double hz_a, double hz_b, double value_a, double value_b);
  bool zoomed() const { return zoomed_; }
  // The range on the axes themselves, with round ticks.
  void Show();

  double low_hz() const { return low_hz_; }
  double high_hz() const { return high_hz_; }
  double low_value() const { return low_value_; }
  double high_value() const { return high_value_; }
  const FrequencyUnit& unit() const { return unit_; }
  // A value's height on the axis: the unbounded ones and the quantity's stand-ins at its
  // far end, as the converter's plot draws them.
  double Clamped(double value) const;
  // Between the plot area's coordinates and the frequencies and values.
  double HzOf(double x, const QRectF& area) const;
  double YOf(double value, const QRectF& area) const;
  double ValueOf(double y, const QRectF& area) const;

 private:
  QValueAxis* x_axis_;
  QValueAxis* y_axis_;
  FrequencyUnit unit_{1, "Hz"};
  double low_hz_ = 0;
  double high_hz_ = 1;
  double low_value_ = 0;
  double high_value_ = 1;
  double stand_in_ = kInfinity;
  bool zoomed_ = false;
};

}  // namespace koberlin::measurement
