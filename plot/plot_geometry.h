#pragma once
// Where a frequency and a value go on the plot area, and the axes' ticks: worked out once
// the whole sweep is in.

#include <vector>

#include "plot/plot_data.h"
#include "plot/ticks.h"

namespace koberlin::plot {

class PlotGeometry {
 public:
  // The frequency axis spans the drawn samples exactly; the value axis spans them, the
  // quantity's baseline and the limit, widened to whole ticks.
  explicit PlotGeometry(const PlotData& data);

  double X(double hz) const;
  // Values beyond the axis (the stand-ins) are drawn at its end.
  double Y(double value) const;

  double low_hz() const { return low_hz_; }
  double high_hz() const { return high_hz_; }
  const std::vector<Tick>& frequency_ticks() const { return frequency_ticks_; }
  const std::vector<Tick>& value_ticks() const { return value_ticks_; }

 private:
  double Position(double hz) const;

  bool log_;
  bool downwards_;
  double low_hz_;
  double high_hz_;
  double low_position_;
  double high_position_;
  double low_value_;
  double high_value_;
  std::vector<Tick> frequency_ticks_;
  std::vector<Tick> value_ticks_;
};

}  // namespace koberlin::plot
