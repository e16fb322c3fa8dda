#pragma once
// What a PlotView holds, shared by its files: plot_view.cpp (what it is given and its
// axes), plot_view_draw.cpp (the points handed to Qt Charts) and plot_view_input.cpp
// (the mouse and the keys).

#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QGraphicsItem>
#include <QLineSeries>
#include <QRubberBand>
#include <QTimer>
#include <QToolButton>
#include <QValueAxis>
#include <limits>
#include <optional>
#include <vector>

#include "ui/measurement/band_summary_panel.h"
#include "ui/measurement/plot_view.h"

namespace koberlin::measurement {

inline constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The frequency unit the axis is labelled in.
struct FrequencyUnit {
  double hz;
  const char* name;
};

// A value's height on the axis: the unbounded ones and the quantity's stand-ins at its
// far end, as the converter's plot draws them.
inline double Clamped(double value, double stand_in, double low, double high) {
  if (value >= stand_in) return high;
  if (value == -kInfinity) return low;
  return value;
}

// The magnitude of the reflection coefficient at the limit.
double LimitMagnitude(const bands::Limit& limit);

struct PlotView::State {
  struct Drawn {
    SampleRef ref;  // its sample unused
    const Sweep* sweep;
    std::vector<double> values;
    QLineSeries* series;
    QLineSeries* overlay = nullptr;
    std::vector<double> overlay_values;
    std::vector<bands::Band> passing;  // where it meets the limit
    QAreaSeries* shading = nullptr;
  };

  QChart* chart = nullptr;
  QChartView* view = nullptr;
  QValueAxis* x_axis = nullptr;
  QValueAxis* y_axis = nullptr;
  BandSummaryPanel* panel = nullptr;
  QToolButton* band_button = nullptr;
  QRubberBand* rubber_band = nullptr;
  QTimer rebuild;

  std::span<const Sweep> sweeps;
  std::span<const Sweep> overlay;
  std::vector<Marker> markers;
  ViewQuantity quantity = ViewQuantity::kReturnLoss;
  std::optional<bands::Limit> limit;
  std::function<QString(const SampleRef&)> hover_text;
  std::vector<Drawn> drawn;
  QLineSeries* limit_line = nullptr;
  QAreaSeries* selection = nullptr;
  std::optional<bands::Band> selected;
  std::vector<QGraphicsItem*> marker_items;

  FrequencyUnit unit{1, "Hz"};
  double low_hz = 0;  // of the view
  double high_hz = 1;
  double low_value = 0;
  double high_value = 1;
  double stand_in = kInfinity;
  bool zoomed = false;

  std::optional<QPoint> press;  // where a drag began
  bool band_drag = false;
  std::optional<std::size_t> dragged_marker;  // in `markers`
  std::optional<char> active_marker;
  std::optional<SampleRef> last_hovered;

  // The drawn trace a sample belongs to, if it is drawn.
  const Drawn* DrawnOf(const SampleRef& at) const {
    for (const Drawn& d : drawn) {
      if (d.ref.sweep == at.sweep && d.ref.transmission == at.transmission &&
          d.ref.trace == at.trace)
        return &d;
    }
    return nullptr;
  }
  double HzOf(double x, const QRectF& area) const {
    return low_hz + (x - area.left()) / area.width() * (high_hz - low_hz);
  }
  double YOf(double value, const QRectF& area) const {
    const double t = (value - low_value) / (high_value - low_value);
    return y_axis->isReverse() ? area.top() + t * area.height() : area.bottom() - t * area.height();
  }
  double ValueOf(double y, const QRectF& area) const {
    const double t = y_axis->isReverse() ? (y - area.top()) / area.height()
                                         : (area.bottom() - y) / area.height();
    return low_value + t * (high_value - low_value);
  }
  // The plot area in viewport coordinates.
  QRectF Area() const {
    return view->mapFromScene(chart->mapToScene(chart->plotArea())).boundingRect();
  }
};

}  // namespace koberlin::measurement
