#pragma once
// What a PlotView holds, shared by its files: plot_view.cpp (what it is given and its
// axes), plot_view_draw.cpp (the points handed to Qt Charts) and plot_view_input.cpp
// (the mouse and the keys).

#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QGraphicsItem>
#include <QGraphicsPathItem>
#include <QGraphicsRectItem>
#include <QLabel>
#include <QLineSeries>
#include <QRubberBand>
#include <QTimer>
#include <QToolButton>
#include <QValueAxis>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "sweep/trace_summary.h"
#include "ui/measurement/background_job.h"
#include "ui/measurement/band_summary_panel.h"
#include "ui/measurement/plot_legend.h"
#include "ui/measurement/plot_view.h"

namespace koberlin::measurement {

using sweep::Marker;
using sweep::SampleRef;
using sweep::Sweep;
using sweep::Trace;
using sweep::TraceReader;
using sweep::TraceSummary;

using sweep::ViewQuantity;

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

// The pass over every drawn trace's samples, on a worker when they are many.
struct PlotView::Pass {
  std::vector<TraceSummary> summaries;  // the traces', then the overlay's in their order
};

struct PlotView::State {
  explicit State(PlotView* owner)
      : pass(owner, [owner](Pass done) { owner->ApplyPass(std::move(done)); }) {}

  // Qt Charts joins every point of a series: each series holds the points drawn, its pen
  // and its name, but is not painted; its line, a path broken where samples have no
  // value, is.
  struct Drawn {
    SampleRef ref;  // its sample unused
    const Sweep* sweep;
    const Trace* trace;
    QLineSeries* series;
    QGraphicsPathItem* line;
    const Trace* overlay_trace = nullptr;  // of overlay[ref.sweep]
    QLineSeries* overlay = nullptr;
    QGraphicsPathItem* overlay_line = nullptr;
    QAreaSeries* shading = nullptr;
    // Empty until the pass over the samples is done; `passing` where it meets the limit.
    TraceSummary summary;
    TraceSummary overlay_summary;
  };

  QChart* chart = nullptr;
  QChartView* view = nullptr;
  QValueAxis* x_axis = nullptr;
  QValueAxis* y_axis = nullptr;
  BandSummaryPanel* panel = nullptr;
  QToolButton* band_button = nullptr;
  QRubberBand* rubber_band = nullptr;
  PlotLegend* legend = nullptr;
  QLabel* hidden_note = nullptr;       // how many of the traces are drawn, when not all are
  QGraphicsRectItem* lines = nullptr;  // the plot area, clipping the traces' lines
  QTimer rebuild;

  std::span<const Sweep> sweeps;
  std::span<const Sweep> overlay;
  std::vector<Marker> markers;
  ViewQuantity quantity = ViewQuantity::kReturnLoss;
  std::optional<bands::Limit> limit;
  std::function<QString(const SampleRef&)> hover_text;
  std::vector<Drawn> drawn;  // the first of the quantity's traces, in the sweeps' order
  // The drawn traces are shown once the current pass is done; a newer pass supersedes it
  // (the older stopped and its result dropped).
  bool pass_done = false;
  bool fit_when_done = true;  // else the zoom stays
  BackgroundJob<Pass> pass;   // on a worker, its result not yet taken
  QLineSeries* limit_line = nullptr;
  QGraphicsPathItem* limit_path = nullptr;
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

  TraceReader ReaderOf(const Drawn& d) const {
    return {quantity, *d.sweep, *d.trace, d.summary.phase_marks};
  }
  // The drawn trace a sample belongs to, if it is drawn.
  const Drawn* DrawnOf(const SampleRef& at) const {
    if (!pass_done) return nullptr;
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
