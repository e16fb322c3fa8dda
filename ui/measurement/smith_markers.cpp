/*
 * Serves the Smith view's picking and markers from one sample index. SetSweeps replaces the index,
 * either built at once or by a background job whose callback installs it, repaints and emits
 * indexBuilt; until then index_ is a default-constructed index. Markers hold a SampleRef, and
 * drawing, grabbing, dragging and stepping each read its place through the current index's
 * Position and Nearest. Each marker move repaints the view and emits markerMoved.
 */
#include "ui/measurement/smith_markers.h"

#include <QPainter>
#include <QToolTip>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "smith/palette.h"
#include "svg/trace_styles.h"
#include "sweep/chart_traces.h"
#include "sweep/sample_index.h"
#include "sweep/sample_ref.h"
#include "sweep/sweep.h"
#include "ui/measurement/chart_picture.h"
#include "ui/measurement/hover_tip.h"

namespace koberlin::measurement {
namespace {

// How near (pixels) the pointer must come to a sample to hover or click it, to a marker
// to take hold of it, and to its trace to drag it there.
constexpr double kPickPixels = 6;
// Measured from the middle of a marker's triangle, not from its sample.
constexpr double kGrabPixels = 9;
// Much wider than the pick reach, so a dragged marker keeps following when the pointer strays from
// its trace.
constexpr double kSmithDragPixels = 40;
// The triangle's height, which Grab also uses to find the triangle's middle.
constexpr double kPointerHeight = 11;
// Sweeps of fewer samples than this have their index built at once, in half a
// millisecond; longer ones on a worker thread.
constexpr std::size_t kIndexWorkerSamples = 100000;

// The trace's place in the index's ChartTraces, which Nearest's `only_trace` and TraceColour take;
// it is found by a linear scan and is nullopt for a transmission or for a trace the index does not
// list.
std::optional<std::size_t> ChartTraceOf(const sweep::SampleIndex& index,
                                        const sweep::SampleRef& sample) {
  if (sample.transmission) return std::nullopt;
  const std::vector<sweep::ChartTrace>& traces = index.traces();
  for (std::size_t t = 0; t < traces.size(); ++t) {
    if (traces[t].sweep == sample.sweep && traces[t].trace == sample.trace) return t;
  }
  return std::nullopt;
}

}  // namespace

SmithMarkers::SmithMarkers(QWidget& view)
    : view_(view), index_build_(this, [this](sweep::SampleIndex index) {
        index_ = std::move(index);
        view_.update();
        emit indexBuilt();
      }) {}

void SmithMarkers::SetSweeps(std::span<const sweep::Sweep> sweeps) {
  // The build for the earlier sweeps is stopped first, so its index cannot be installed over the
  // one for these sweeps.
  index_build_.Stop();
  sweeps_ = sweeps;
  // The hovered sample belonged to the earlier sweeps.
  hovered_.reset();
  if (ReflectionSamples(sweeps) < kIndexWorkerSamples) {
    index_ = sweep::SampleIndex(sweeps);
  } else {
    index_ = sweep::SampleIndex();
    // The lambda copies the span, not the sweeps, so they must outlive the build; the build never
    // reads its std::atomic<bool> argument.
    index_build_.Start([sweeps](const std::atomic<bool>&) { return sweep::SampleIndex(sweeps); });
  }
}

void SmithMarkers::SetMarkers(std::vector<sweep::Marker> markers) {
  markers_ = std::move(markers);
  // The active letter is kept while some marker has it; otherwise the last marker becomes active,
  // and with no markers active_ is left unchanged.
  if (!ActiveMarker() && !markers_.empty()) active_ = markers_.back().letter;
  view_.update();
}

void SmithMarkers::SetActive(char letter) {
  active_ = letter;
  view_.update();
}

void SmithMarkers::SetHoverText(std::function<QString(const sweep::SampleRef&)> text) {
  hover_text_ = std::move(text);
}

std::optional<sweep::SampleRef> SmithMarkers::SampleAt(const SmithFrame& frame,
                                                       QPointF point) const {
  // The reach is 6 pixels turned into units of Γ: with a radius of 200 pixels it is 0.03.
  return index_.Nearest(frame.ToGamma(point), kPickPixels / frame.Radius());
}

void SmithMarkers::Draw(QPainter& painter, const SmithFrame& frame) const {
  DrawMarkers(painter, frame);
  DrawHover(painter, frame);
}

void SmithMarkers::DrawMarkers(QPainter& painter, const SmithFrame& frame) const {
  QFont font = painter.font();
  font.setBold(true);
  font.setPixelSize(12);
  painter.setFont(font);
  for (const sweep::Marker& marker : markers_) {
    const auto at = index_.Position(marker.at);
    const auto trace = ChartTraceOf(index_, marker.at);
    // Markers on a failed sample, or on a trace the index does not list, are not drawn.
    if (!at || !trace) continue;
    const QColor colour(svg::TraceColour(*trace));
    const QPointF tip = frame.ToWidget(*at);
    // Only the active marker gets a ring around its sample.
    if (marker.letter == active_) {
      painter.setPen(QPen(colour, 1.5));
      painter.setBrush(Qt::NoBrush);
      painter.drawEllipse(tip, 5, 5);
    }
    // A triangle pointing down at the sample, its letter above it.
    const QPointF corners[] = {tip, tip + QPointF(-kPointerHeight / 2, -kPointerHeight),
                               tip + QPointF(kPointerHeight / 2, -kPointerHeight)};
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(colour);
    painter.drawPolygon(corners, 3);
    painter.setPen(colour);
    const QString letter(QChar::fromLatin1(marker.letter));
    const double width = painter.fontMetrics().horizontalAdvance(letter);
    // The letter is centred over the triangle, its baseline 3 pixels above the triangle's top.
    painter.drawText(tip + QPointF(-width / 2, -kPointerHeight - 3), letter);
  }
}

void SmithMarkers::DrawHover(QPainter& painter, const SmithFrame& frame) const {
  if (!hovered_) return;
  const auto at = index_.Position(*hovered_);
  const auto trace = ChartTraceOf(index_, *hovered_);
  if (!at || !trace) return;
  const QPointF centre = frame.ToWidget(*at);
  // A wider ring in the frame's colour, under a white dot ringed in the trace's colour, keeps the
  // hover visible over any trace.
  painter.setPen(QPen(QColor(smith::kFrameColour), 3));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(centre, 6, 6);
  painter.setPen(QPen(QColor(svg::TraceColour(*trace)), 2));
  painter.setBrush(Qt::white);
  painter.drawEllipse(centre, 5, 5);
}

bool SmithMarkers::Grab(const SmithFrame& frame, QPointF point) {
  // When several markers are within reach, the first in markers_ takes the press.
  for (const sweep::Marker& marker : markers_) {
    const auto at = index_.Position(marker.at);
    if (!at) continue;
    // The marker's triangle stands above its sample: a press on either takes hold of it.
    const QPointF grip = frame.ToWidget(*at) - QPointF(0, kPointerHeight / 2);
    // The grip is 5.5 pixels above the sample, so a press on the sample itself is 5.5 pixels away,
    // within the 9.
    if (QLineF(grip, point).length() <= kGrabPixels) {
      dragging_ = marker.letter;
      active_ = marker.letter;
      view_.update();
      return true;
    }
  }
  return false;
}

void SmithMarkers::Drag(const SmithFrame& frame, QPointF point) {
  for (sweep::Marker& marker : markers_) {
    // Only the held marker moves, and only to samples of its own trace.
    if (marker.letter != *dragging_) continue;
    const auto trace = ChartTraceOf(index_, marker.at);
    if (!trace) return;
    const auto to = index_.Nearest(frame.ToGamma(point), kSmithDragPixels / frame.Radius(), *trace);
    // Nothing is emitted when the nearest sample is the one the marker is already on.
    if (to && *to != marker.at) MoveMarker(marker, *to);
    return;
  }
}

std::optional<sweep::SampleRef> SmithMarkers::HoveredAt(const SmithFrame& frame,
                                                        QPointF point) const {
  const smith::GammaPoint at = frame.ToGamma(point);
  const double pick = kPickPixels / frame.Radius();
  const double from_centre = std::hypot(at.re, at.im);
  // Every sample is drawn on the disc, so none is further than this from a point on it.
  if (from_centre <= 1 + pick) return index_.Nearest(at, 1 + from_centre);
  // Beyond the disc, only a sample within the pick reach counts.
  return index_.Nearest(at, pick);
}

void SmithMarkers::Hover(const SmithFrame& frame, QPointF point, QPoint global) {
  const std::optional<sweep::SampleRef> found = HoveredAt(frame, point);
  // Staying over the same sample repaints nothing and leaves the tooltip as it is.
  if (found == hovered_) return;
  hovered_ = found;
  view_.update();
  if (!found) {
    QToolTip::hideText();
    return;
  }
  emit hovered(*found);
  const QString text = hover_text_ ? hover_text_(*found) : QString();
  // An empty readout hides the tooltip of the previous sample rather than leaving it shown.
  if (text.isEmpty()) {
    QToolTip::hideText();
  } else {
    ShowHoverTip(global, text, &view_);
  }
}

void SmithMarkers::Leave() {
  if (hovered_) {
    hovered_.reset();
    view_.update();
    // The readout stays only while the pointer is over the chart.
    QToolTip::hideText();
  }
}

// The pointer points into markers_ and stays valid only until SetMarkers replaces the vector.
sweep::Marker* SmithMarkers::ActiveMarker() {
  const auto it = std::find_if(markers_.begin(), markers_.end(),
                               [&](const sweep::Marker& m) { return m.letter == active_; });
  return it == markers_.end() ? nullptr : &*it;
}

void SmithMarkers::MoveMarker(sweep::Marker& marker, const sweep::SampleRef& to) {
  marker.at = to;
  view_.update();
  emit markerMoved(marker.letter, to);
}

void SmithMarkers::StepActive(int step) {
  sweep::Marker* marker = ActiveMarker();
  // A marker whose sample is failed or not listed by the index does not step.
  if (!marker || !index_.Position(marker->at)) return;
  // Failed samples are not drawn, so the marker steps over them.
  sweep::SampleRef to = marker->at;
  // The step is bounded by the count of reflection samples in the marker's trace.
  const std::size_t count = sweeps_[to.sweep].reflections[to.trace].re.size();
  do {
    // At either end the marker stays where it was: from sample 8 of 10 with sample 9 failed, a
    // step of +1 tries sample 9, finds no place for it, reaches the end and returns.
    if ((step < 0 && to.sample == 0) || (step > 0 && to.sample + 1 >= count)) return;
    to.sample = step < 0 ? to.sample - 1 : to.sample + 1;
  } while (!index_.Position(to));
  MoveMarker(*marker, to);
}

}  // namespace koberlin::measurement
