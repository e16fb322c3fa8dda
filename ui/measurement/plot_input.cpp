/*
 * Turns mouse and key input on the plot's chart view into signals and zooms. A click emits
 * markerPlaced for the nearest sample, and a press near a marker drags it, emitting markerMoved. A
 * drag elsewhere shows a rubber band that zooms PlotAxes on release, or emits bandDragged in band
 * mode or with Shift, and Left and Right step the active marker. Hovering emits hovered and shows
 * the text from SetHoverText. Its own copy of the markers comes from SetMarkers, and positions are
 * read from PlotAxes and PlotTraces.
 */
#include "ui/measurement/plot_input.h"

#include <QAbstractButton>
#include <QChart>
#include <QChartView>
#include <QKeyEvent>
#include <QLineF>
#include <QLineSeries>
#include <QMouseEvent>
#include <QRubberBand>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "sweep/column_merge.h"
#include "sweep/sample_ref.h"
#include "sweep/view_quantity.h"
#include "ui/measurement/hover_tip.h"
#include "ui/measurement/plot_axes.h"
#include "ui/measurement/plot_traces.h"

namespace koberlin::measurement {
namespace {

// A drag shorter than this, in pixels, is a click.
constexpr int kPlotDragPixels = 4;

// A press this close to a marker, in pixels, takes hold of it.
constexpr double kMarkerGrabPixels = 8;

}  // namespace

PlotInput::PlotInput(QChartView& view, QChart& chart, PlotAxes& axes, const PlotTraces& traces,
                     const QAbstractButton& band_mode)
    : view_(view),
      chart_(chart),
      axes_(axes),
      traces_(traces),
      band_mode_(band_mode),
      rubber_band_(new QRubberBand(QRubberBand::Rectangle, view.viewport())) {
  // Mouse events arrive at the viewport and key events at the view, so both are filtered.
  view_.viewport()->installEventFilter(this);
  view_.installEventFilter(this);  // the keys
}

PlotInput::~PlotInput() {
  // Both filters are removed here, so the view stops sending events to this object once it is
  // gone.
  view_.viewport()->removeEventFilter(this);
  view_.removeEventFilter(this);
}

void PlotInput::SetMarkers(std::span<const sweep::Marker> markers) {
  // It is a copy, so a drag moves the marker here at once, while the window's list follows through
  // markerMoved.
  markers_.assign(markers.begin(), markers.end());
}

void PlotInput::SetHoverText(std::function<QString(const sweep::SampleRef&)> text) {
  hover_text_ = std::move(text);
}

QPointF PlotInput::PositionOf(const sweep::SampleRef& at) const {
  const PlotTraces::Drawn* drawn = traces_.DrawnOf(at);
  // Returns an empty point for a marker that is not on a drawn trace or lies past its samples.
  if (!drawn || at.sample >= drawn->trace->re.size()) return {};
  const QPointF chart_point =
      chart_.mapToPosition({drawn->sweep->frequency_hz[at.sample] / axes_.unit().hz,
                            axes_.Clamped(traces_.ReaderOf(*drawn).At(at.sample))},
                           drawn->series);
  // Chart coordinates go through the scene to the viewport, where mouse positions are given.
  return view_.mapFromScene(chart_.mapToScene(chart_point));
}

QRectF PlotInput::Area() const {
  return view_.mapFromScene(chart_.mapToScene(chart_.plotArea())).boundingRect();
}

std::optional<sweep::SampleRef> PlotInput::NearestTo(QPointF viewport_position) const {
  const QPointF position = chart_.mapFromScene(view_.mapToScene(viewport_position.toPoint()));
  const QRectF area = chart_.plotArea();
  // Over the axes' labels or the legend the pointer is on no trace; a few pixels of slack
  // keep the samples at the plot's edges within reach.
  constexpr double kSlack = 4;
  // Nothing is found before the area has a size, or for a point more than 4 pixels outside it.
  if (area.width() <= 0 || area.height() <= 0 ||
      !area.adjusted(-kSlack, -kSlack, kSlack, kSlack).contains(position))
    return std::nullopt;
  const double hz = axes_.HzOf(position.x(), area);
  std::optional<sweep::SampleRef> nearest;
  double best = kInfinity;
  // Each drawn trace offers the sample nearest the pointer's frequency, and the one nearest in
  // height wins. With traces at 50 and 120 pixels and the pointer at 100, the second wins (20
  // against 50).
  for (const PlotTraces::Drawn& drawn : traces_.drawn()) {
    // Nothing is found until the drawing pass is done.
    if (!traces_.PassDone() || drawn.trace->re.empty()) continue;
    const std::size_t i = sweep::NearestSample(drawn.sweep->frequency_hz, hz);
    const double value = traces_.ReaderOf(drawn).At(i);
    if (std::isnan(value)) continue;
    const double distance = std::fabs(axes_.YOf(axes_.Clamped(value), area) - position.y());
    if (distance < best) {
      best = distance;
      nearest = drawn.ref;
      nearest->sample = i;
    }
  }
  return nearest;
}

// The marker follows the pointer's frequency along its own trace, to the nearest sample
// that has a value there.
void PlotInput::DragMarker(std::size_t index, QPointF viewport_position) {
  sweep::Marker& marker = markers_[index];
  const PlotTraces::Drawn* drawn = traces_.DrawnOf(marker.at);
  if (!drawn || drawn->trace->re.empty()) return;
  const QPointF position = chart_.mapFromScene(view_.mapToScene(viewport_position.toPoint()));
  const std::size_t sample =
      sweep::NearestSample(drawn->sweep->frequency_hz, axes_.HzOf(position.x(), chart_.plotArea()));
  // Moving to the same sample, or to one with no value, does nothing and sends no signal.
  if (sample == marker.at.sample || std::isnan(traces_.ReaderOf(*drawn).At(sample))) return;
  MoveMarker(index, sample);
}

// The active marker to the next sample with a value, `step` 1 up or -1 down the sweep;
// false when there is no active marker on a drawn trace.
bool PlotInput::StepMarker(int step) {
  const auto marker = std::find_if(markers_.begin(), markers_.end(), [&](const sweep::Marker& m) {
    return active_marker_ && m.letter == *active_marker_;
  });
  if (marker == markers_.end()) return false;
  const PlotTraces::Drawn* drawn = traces_.DrawnOf(marker->at);
  if (!drawn) return false;
  const sweep::TraceReader reader = traces_.ReaderOf(*drawn);
  // Walks from the marker's sample in the step's direction to the first sample with a value. At
  // the end of the sweep the marker stays where it is, but the key is still taken.
  for (std::size_t i = marker->at.sample; step > 0 ? i + 1 < reader.size() : i > 0;) {
    i = step > 0 ? i + 1 : i - 1;
    if (std::isnan(reader.At(i))) continue;
    MoveMarker(static_cast<std::size_t>(marker - markers_.begin()), i);
    break;
  }
  return true;
}

void PlotInput::MoveMarker(std::size_t index, std::size_t sample) {
  sweep::Marker& marker = markers_[index];
  marker.at.sample = sample;
  // The moved marker becomes the active one, so the arrow keys step it next.
  active_marker_ = marker.letter;
  emit markerMoved(marker.letter, marker.at);
}

bool PlotInput::eventFilter(QObject* watched, QEvent* event) {
  // Only Left and Right are consumed, and only while there is an active marker on a drawn trace;
  // other keys go on to the view.
  if (watched == &view_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Left || key == Qt::Key_Right)
      return StepMarker(key == Qt::Key_Right ? 1 : -1);
    return false;
  }
  if (watched != view_.viewport()) return QObject::eventFilter(watched, event);
  const auto* mouse = static_cast<QMouseEvent*>(event);
  switch (event->type()) {
    case QEvent::ToolTip:
      // Once the pointer rests, the chart's scene, which has no tooltip of its own, would
      // hide the readout.
      return last_hovered_.has_value();
    case QEvent::Leave:
      // The readout stays only while the pointer is over the plot.
      if (last_hovered_) {
        last_hovered_.reset();
        QToolTip::hideText();
      }
      return false;
    case QEvent::MouseButtonPress:
      if (mouse->button() != Qt::LeftButton) return false;
      // The first marker in the list that lies within 8 pixels of the press is grabbed. This
      // happens only once the drawing pass is done.
      for (std::size_t m = 0; traces_.PassDone() && m < markers_.size(); ++m) {
        const QPointF at = PositionOf(markers_[m].at);
        if (QLineF(at, mouse->position()).length() <= kMarkerGrabPixels) {
          dragged_marker_ = m;
          return true;
        }
      }
      press_ = mouse->position().toPoint();
      // Shift makes a band drag even outside band mode, and the choice holds for the whole drag.
      band_drag_ = band_mode_.isChecked() || (mouse->modifiers() & Qt::ShiftModifier);
      return true;
    case QEvent::MouseMove: {
      if (dragged_marker_) {
        DragMarker(*dragged_marker_, mouse->position());
        return true;
      }
      // With no press held, the move is a hover. The readout changes only when the nearest sample
      // changes, and it hides when there is none.
      if (!press_) {
        const std::optional<sweep::SampleRef> at = NearestTo(mouse->position());
        if (!at && last_hovered_) {
          last_hovered_.reset();
          QToolTip::hideText();
        }
        if (at && at != last_hovered_) {
          last_hovered_ = at;
          emit hovered(*at);
          if (hover_text_)
            ShowHoverTip(mouse->globalPosition().toPoint(), hover_text_(*at), &view_);
        }
        return false;
      }
      const QPoint now = mouse->position().toPoint();
      // Until the pointer is 4 pixels (Manhattan distance) from the press, the gesture is still a
      // click. Once the band is showing, it follows the pointer even back within that distance.
      if ((now - *press_).manhattanLength() < kPlotDragPixels && !rubber_band_->isVisible())
        return true;
      QRect rect = QRect(*press_, now).normalized();
      // A band spans the plot's whole height.
      const QRectF area = Area();
      if (band_drag_)
        rect = QRect(QPoint(rect.left(), static_cast<int>(area.top())),
                     QPoint(rect.right(), static_cast<int>(area.bottom())));
      rubber_band_->setGeometry(rect);
      rubber_band_->show();
      return true;
    }
    case QEvent::MouseButtonRelease: {
      if (mouse->button() == Qt::LeftButton && dragged_marker_) {
        dragged_marker_.reset();
        return true;
      }
      if (mouse->button() != Qt::LeftButton || !press_) return false;
      const QPoint start = *press_;
      const QPoint end = mouse->position().toPoint();
      press_.reset();
      // A visible rubber band is what marks the release as a drag rather than a click.
      const bool dragged = rubber_band_->isVisible();
      rubber_band_->hide();
      if (!dragged) {
        if (const std::optional<sweep::SampleRef> at = NearestTo(end)) emit markerPlaced(*at);
        return true;
      }
      const QPointF a = chart_.mapFromScene(view_.mapToScene(start));
      const QPointF b = chart_.mapFromScene(view_.mapToScene(end));
      const QRectF plot_area = chart_.plotArea();
      // Both ends are clamped to the frequencies shown, so a drag past an edge reaches only that
      // edge.
      const double hz_a = std::clamp(axes_.HzOf(a.x(), plot_area), axes_.low_hz(), axes_.high_hz());
      const double hz_b = std::clamp(axes_.HzOf(b.x(), plot_area), axes_.low_hz(), axes_.high_hz());
      if (band_drag_) {
        emit bandDragged(std::min(hz_a, hz_b), std::max(hz_a, hz_b));
      } else if (hz_a != hz_b) {
        const double value_a = axes_.ValueOf(a.y(), plot_area);
        const double value_b = axes_.ValueOf(b.y(), plot_area);
        axes_.ZoomTo(hz_a, hz_b, value_a, value_b);
        emit zoomed();
      }
      return true;
    }
    default:
      return false;
  }
}

}  // namespace koberlin::measurement
