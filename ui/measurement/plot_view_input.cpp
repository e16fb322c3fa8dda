/*
 * Handles mouse and keys through an event filter on the chart view (keys) and on its viewport
 * (mouse), and reads and writes the view's shared State. A press either grabs a marker or records
 * the start of a drag. A move then drags the marker, shows the hover tooltip or grows the rubber
 * band. A release drops the marker, places a new one, selects a band or zooms. Every marker move
 * goes through MoveMarker, which queues a rebuild and emits markerMoved. Viewport positions are
 * mapped through the scene into the chart's coordinates before they are compared with plotArea.
 */
#include <QKeyEvent>
#include <QLineF>
#include <QMouseEvent>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "sweep/column_merge.h"
#include "ui/measurement/plot_view_state.h"

namespace koberlin::measurement {

using sweep::Marker;
using sweep::NearestSample;
using sweep::SampleRef;
using sweep::TraceReader;

namespace {

// A drag shorter than this, in pixels, is a click.
constexpr int kDragPixels = 4;

// A press this close to a marker, in pixels, takes hold of it.
constexpr double kMarkerGrabPixels = 8;

}  // namespace

// At the pointer's frequency each drawn trace gives its sample nearest in frequency. The trace
// whose value is drawn closest vertically wins; only vertical distance counts.
std::optional<SampleRef> PlotView::NearestTo(QPointF viewport_position) const {
  const State& s = *state_;
  const QPointF position = s.chart->mapFromScene(s.view->mapToScene(viewport_position.toPoint()));
  const QRectF area = s.chart->plotArea();
  // Over the axes' labels or the legend the pointer is on no trace; a few pixels of slack
  // keep the samples at the plot's edges within reach.
  constexpr double kSlack = 4;
  // A plot area of zero size, as before the first layout, has no traces under the pointer.
  if (area.width() <= 0 || area.height() <= 0 ||
      !area.adjusted(-kSlack, -kSlack, kSlack, kSlack).contains(position))
    return std::nullopt;
  const double hz = s.HzOf(position.x(), area);
  std::optional<SampleRef> nearest;
  double best = kInfinity;
  for (const State::Drawn& drawn : s.drawn) {
    // Until the pass is done every trace is skipped, so there is no hover and no new marker.
    if (!s.pass_done || drawn.trace->re.empty()) continue;
    const std::size_t i = NearestSample(drawn.sweep->frequency_hz, hz);
    const double value = s.ReaderOf(drawn).At(i);
    if (std::isnan(value)) continue;
    const double distance = std::fabs(
        s.YOf(Clamped(value, s.stand_in, s.low_value, s.high_value), area) - position.y());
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
void PlotView::DragMarker(std::size_t index, QPointF viewport_position) {
  State& s = *state_;
  Marker& marker = s.markers[index];
  const State::Drawn* drawn = s.DrawnOf(marker.at);
  if (!drawn || drawn->trace->re.empty()) return;
  const QPointF position = s.chart->mapFromScene(s.view->mapToScene(viewport_position.toPoint()));
  const std::size_t sample =
      NearestSample(drawn->sweep->frequency_hz, s.HzOf(position.x(), s.chart->plotArea()));
  // A sample that is unchanged or has no value leaves the marker where it was, at its last valid
  // sample.
  if (sample == marker.at.sample || std::isnan(s.ReaderOf(*drawn).At(sample))) return;
  MoveMarker(index, sample);
}

// The active marker to the next sample with a value, `step` 1 up or -1 down the sweep;
// false when there is no active marker on a drawn trace.
bool PlotView::StepMarker(int step) {
  State& s = *state_;
  // Without an active marker nothing matches, and the keys are not consumed.
  const auto marker = std::find_if(s.markers.begin(), s.markers.end(), [&](const Marker& m) {
    return s.active_marker && m.letter == *s.active_marker;
  });
  if (marker == s.markers.end()) return false;
  const State::Drawn* drawn = s.DrawnOf(marker->at);
  if (!drawn) return false;
  const TraceReader reader = s.ReaderOf(*drawn);
  // Going up stops at the last sample, going down at sample 0. For example, a marker at 5 with 6
  // and 7 empty moves up to 8.
  for (std::size_t i = marker->at.sample; step > 0 ? i + 1 < reader.size() : i > 0;) {
    i = step > 0 ? i + 1 : i - 1;
    if (std::isnan(reader.At(i))) continue;
    MoveMarker(static_cast<std::size_t>(marker - s.markers.begin()), i);
    break;
  }
  // True even when no sample was found, so the arrow key is still consumed.
  return true;
}

void PlotView::MoveMarker(std::size_t index, std::size_t sample) {
  State& s = *state_;
  Marker& marker = s.markers[index];
  marker.at.sample = sample;
  // Moving a marker makes it the active one, so the arrow keys step a marker just dragged.
  s.active_marker = marker.letter;
  ScheduleRebuild();
  emit markerMoved(marker.letter, marker.at);
}

// Returning true consumes the event; false lets the chart view handle it.
bool PlotView::eventFilter(QObject* watched, QEvent* event) {
  State& s = *state_;
  if (watched == s.view && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Left || key == Qt::Key_Right)
      return StepMarker(key == Qt::Key_Right ? 1 : -1);
    return false;
  }
  if (watched != s.view->viewport()) return QWidget::eventFilter(watched, event);
  const auto* mouse = static_cast<QMouseEvent*>(event);
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      if (mouse->button() != Qt::LeftButton) return false;
      // Markers are grabbable only once the pass is done, since their positions come from drawn
      // traces; the first within 8 pixels wins.
      for (std::size_t m = 0; s.pass_done && m < s.markers.size(); ++m) {
        const QPointF at = PositionOf(s.markers[m].at);
        if (QLineF(at, mouse->position()).length() <= kMarkerGrabPixels) {
          s.dragged_marker = m;
          return true;
        }
      }
      s.press = mouse->position().toPoint();
      // Band mode is decided at the press, so letting go of Shift mid-drag does not change the
      // drag's kind.
      s.band_drag = s.band_button->isChecked() || (mouse->modifiers() & Qt::ShiftModifier);
      return true;
    case QEvent::MouseMove: {
      if (s.dragged_marker) {
        DragMarker(*s.dragged_marker, mouse->position());
        return true;
      }
      if (!s.press) {
        const std::optional<SampleRef> at = NearestTo(mouse->position());
        if (!at && s.last_hovered) {
          s.last_hovered.reset();
          QToolTip::hideText();
        }
        // Emits only when the nearest sample changes, not on every pixel the pointer moves.
        if (at && at != s.last_hovered) {
          s.last_hovered = at;
          emit hovered(*at);
          if (s.hover_text)
            QToolTip::showText(mouse->globalPosition().toPoint(), s.hover_text(*at), s.view);
        }
        return false;
      }
      const QPoint now = mouse->position().toPoint();
      // Under 4 pixels the press is still a click. Once the rubber band shows, the drag stays a
      // drag even if the pointer comes back.
      if ((now - *s.press).manhattanLength() < kDragPixels && !s.rubber_band->isVisible())
        return true;
      QRect rect = QRect(*s.press, now).normalized();
      // A band spans the plot's whole height.
      const QRectF area = s.Area();
      if (s.band_drag)
        rect = QRect(QPoint(rect.left(), static_cast<int>(area.top())),
                     QPoint(rect.right(), static_cast<int>(area.bottom())));
      s.rubber_band->setGeometry(rect);
      s.rubber_band->show();
      return true;
    }
    case QEvent::MouseButtonRelease: {
      if (mouse->button() == Qt::LeftButton && s.dragged_marker) {
        s.dragged_marker.reset();
        return true;
      }
      if (mouse->button() != Qt::LeftButton || !s.press) return false;
      const QPoint start = *s.press;
      const QPoint end = mouse->position().toPoint();
      s.press.reset();
      // A release counts as a drag only if the rubber band was shown.
      const bool dragged = s.rubber_band->isVisible();
      s.rubber_band->hide();
      if (!dragged) {
        if (const std::optional<SampleRef> at = NearestTo(end)) emit markerPlaced(*at);
        return true;
      }
      const QPointF a = s.chart->mapFromScene(s.view->mapToScene(start));
      const QPointF b = s.chart->mapFromScene(s.view->mapToScene(end));
      const QRectF plot_area = s.chart->plotArea();
      // Clamped to the shown range, so a zoom or band never reaches past the current view.
      const double hz_a = std::clamp(s.HzOf(a.x(), plot_area), s.low_hz, s.high_hz);
      const double hz_b = std::clamp(s.HzOf(b.x(), plot_area), s.low_hz, s.high_hz);
      if (s.band_drag) {
        SelectBand(std::min(hz_a, hz_b), std::max(hz_a, hz_b));
      } else if (hz_a != hz_b) {
        const double value_a = s.ValueOf(a.y(), plot_area);
        const double value_b = s.ValueOf(b.y(), plot_area);
        s.low_hz = std::min(hz_a, hz_b);
        s.high_hz = std::max(hz_a, hz_b);
        // A drag with no vertical extent zooms in frequency only and keeps the value range.
        if (value_a != value_b) {
          s.low_value = std::min(value_a, value_b);
          s.high_value = std::max(value_a, value_b);
        }
        // Marked as zoomed so that a later overlay keeps this range instead of fitting.
        s.zoomed = true;
        Rebuild();
      }
      return true;
    }
    default:
      return false;
  }
}

}  // namespace koberlin::measurement
