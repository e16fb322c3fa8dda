#include "ui/measurement/smith_view.h"

#include <QApplication>
#include <QBackingStore>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <chrono>
#include <cmath>

#include "smith/palette.h"
#include "ui/measurement/chart_painter.h"
#include "ui/measurement/chart_picture_worker.h"

namespace koberlin::measurement {

using sweep::ChartTrace;
using sweep::Trace;

namespace {

// How near (pixels) the pointer must come to a sample to hover or click it, to a marker
// to take hold of it, and to its trace to drag it there.
constexpr double kPickPixels = 6;
constexpr double kGrabPixels = 9;
constexpr double kDragPixels = 40;
constexpr double kPointerHeight = 11;
constexpr double kMinZoom = 0.5;
constexpr double kMaxZoom = 1000;
constexpr double kWheelStep = 1.2;  // zoom per notch of the wheel
constexpr double kKeyStep = 1.25;
// The wheel is at rest when it has not turned for this long: a turn of several notches
// draws the chart once, at its end.
constexpr std::chrono::milliseconds kWheelRest{150};
// Sweeps of fewer samples than this, with their overlay, are drawn in the paint itself, in
// about ten milliseconds, and their index built at once, in half a millisecond; longer
// ones on worker threads.
constexpr std::size_t kWorkerSamples = 100000;
const std::atomic<bool> kNeverStop{false};

std::size_t Samples(std::span<const Sweep> sweeps) {
  std::size_t samples = 0;
  for (const Sweep& sweep : sweeps) {
    for (const Trace& trace : sweep.reflections) samples += trace.re.size();
  }
  return samples;
}

// Whether the painter paints the widget on the screen, rather than into an image (an
// export, a grab), which must show the chart as it is now.
bool OnScreen(const QWidget& widget, const QPainter& painter) {
  QBackingStore* store = widget.backingStore();
  return store && painter.paintEngine()->paintDevice() == store->paintDevice();
}

std::optional<std::size_t> ChartTraceOf(const SampleIndex& index, const SampleRef& sample) {
  if (sample.transmission) return std::nullopt;
  const std::vector<ChartTrace>& traces = index.traces();
  for (std::size_t t = 0; t < traces.size(); ++t) {
    if (traces[t].sweep == sample.sweep && traces[t].trace == sample.trace) return t;
  }
  return std::nullopt;
}

}  // namespace

SmithView::SmithView(QWidget* parent)
    : QWidget(parent),
      index_build_(this,
                   [this](SampleIndex index) {
                     index_ = std::move(index);
                     update();
                     emit indexBuilt();
                   }),
      worker_(new ChartPictureWorker(this)),
      reset_button_(new QToolButton(this)),
      settle_timer_(new QTimer(this)) {
  connect(worker_, &ChartPictureWorker::drawn, this, &SmithView::Drawn);
  settle_timer_->setSingleShot(true);
  settle_timer_->setInterval(kWheelRest);
  connect(settle_timer_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setMinimumSize(200, 200);
  setAccessibleName(tr("Smith chart"));
  reset_button_->setText(tr("Reset"));
  reset_button_->setAccessibleName(tr("Reset zoom and pan"));
  reset_button_->setToolTip(tr("Reset zoom and pan (Home)"));
  reset_button_->setAutoRaise(true);
  connect(reset_button_, &QToolButton::clicked, this, &SmithView::ResetView);
}

SmithView::~SmithView() = default;

void SmithView::SetSweeps(std::span<const Sweep> sweeps) {
  LetGo();
  index_build_.Stop();
  sweeps_ = sweeps;
  samples_ = Samples(sweeps_) + Samples(overlay_);
  hovered_.reset();
  if (Samples(sweeps) < kWorkerSamples) {
    index_ = SampleIndex(sweeps);
  } else {
    index_ = SampleIndex();
    index_build_.Start([sweeps](const std::atomic<bool>&) { return SampleIndex(sweeps); });
  }
  Changed();
}

void SmithView::SetOverlay(std::span<const Sweep> overlay) {
  LetGo();
  overlay_ = overlay;
  samples_ = Samples(sweeps_) + Samples(overlay_);
  Changed();
}

void SmithView::LetGo() {
  worker_->Stop();
  asked_.reset();
}

void SmithView::SetMarkers(std::vector<Marker> markers) {
  markers_ = std::move(markers);
  if (!ActiveMarker() && !markers_.empty()) active_ = markers_.back().letter;
  update();
}

void SmithView::SetActiveMarker(char letter) {
  active_ = letter;
  update();
}

void SmithView::SetHoverText(std::function<QString(const SampleRef&)> text) {
  hover_text_ = std::move(text);
}

void SmithView::SetGrid(smith::Grid grid) {
  grid_ = grid;
  Changed();
}

void SmithView::SetVswrCircle(double vswr) {
  vswr_ = vswr;
  Changed();
}

void SmithView::ResetView() {
  zoom_ = 1;
  pan_ = {};
  update();
}

QPointF SmithView::ChartPoint(double re, double im) const {
  return Frame().ToWidget(smith::PlaceOnDisc(re, im).at);
}

smith::GammaPoint SmithView::GammaAt(QPointF point) const {
  return Frame().ToGamma(point);
}

std::optional<SampleRef> SmithView::SampleAt(QPointF point) const {
  const SmithFrame frame = Frame();
  return index_.Nearest(frame.ToGamma(point), kPickPixels / frame.Radius());
}

SmithFrame SmithView::Frame() const {
  return SmithFrame(QSizeF(size()), zoom_, pan_);
}

ChartScene SmithView::Scene(double ratio) const {
  return {QSizeF(size()), ratio, zoom_, pan_, grid_, vswr_, sweeps_, overlay_, version_};
}

void SmithView::Changed() {
  ++version_;
  update();
}

void SmithView::Drawn(const QImage& picture, const ChartScene& scene) {
  // The worker draws only the last scene asked for, and nothing once let go.
  asked_.reset();
  picture_ = picture;
  picture_scene_ = scene;
  update();
  emit pictureDrawn();
}

void SmithView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  DrawPicture(painter, Scene(painter.device()->devicePixelRatio()));
  painter.setRenderHint(QPainter::Antialiasing);
  const SmithFrame frame = Frame();
  DrawMarkers(painter, frame);
  DrawHover(painter, frame);
}

void SmithView::DrawPicture(QPainter& painter, const ChartScene& scene) {
  // While the user drags or wheels the chart about, the picture kept is moved and scaled
  // with it; it is drawn afresh when the drag ends or the wheel rests.
  const bool previewing = panning_ || settle_timer_->isActive();
  const bool only_moved = !picture_.isNull() && picture_scene_.version == scene.version &&
                          picture_scene_.size == scene.size && picture_scene_.ratio == scene.ratio;
  const bool current = !picture_.isNull() && SamePicture(picture_scene_, scene);
  // A short sweep, or an image of the view (an export), is drawn here and now; a long
  // one on the screen is asked of the worker once the chart is at rest.
  const bool here = samples_ < kWorkerSamples || !OnScreen(*this, painter);
  if (!current && here && !(previewing && only_moved)) {
    LetGo();
    picture_ = DrawChartPicture(scene, kNeverStop);
    picture_scene_ = scene;
  } else if (!current && !here && !previewing && (!asked_ || !SamePicture(*asked_, scene))) {
    asked_ = scene;
    worker_->Request(scene);
  }
  if (!picture_.isNull() && SamePicture(picture_scene_, scene)) {
    painter.drawImage(QPointF(0, 0), picture_);
    return;
  }
  painter.fillRect(rect(), Qt::white);
  if (picture_.isNull()) {
    // Nothing drawn yet: the grid alone, which is quick.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    DrawGrid(painter, scene.Frame(), grid_);
    painter.restore();
    return;
  }
  // A point of the picture's chart goes where the same Γ lies on the current one.
  const SmithFrame from = picture_scene_.Frame();
  const SmithFrame to = scene.Frame();
  const double scale = to.Radius() / from.Radius();
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.translate(to.Centre());
  painter.scale(scale, scale);
  painter.translate(-from.Centre());
  painter.drawImage(QPointF(0, 0), picture_);
  painter.restore();
}

void SmithView::DrawMarkers(QPainter& painter, const SmithFrame& frame) const {
  QFont font = painter.font();
  font.setBold(true);
  font.setPixelSize(12);
  painter.setFont(font);
  for (const Marker& marker : markers_) {
    const auto at = index_.Position(marker.at);
    const auto trace = ChartTraceOf(index_, marker.at);
    if (!at || !trace) continue;
    const QColor colour(smith::TraceColour(*trace));
    const QPointF tip = frame.ToWidget(*at);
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
    painter.drawText(tip + QPointF(-width / 2, -kPointerHeight - 3), letter);
  }
}

void SmithView::DrawHover(QPainter& painter, const SmithFrame& frame) const {
  if (!hovered_) return;
  const auto at = index_.Position(*hovered_);
  const auto trace = ChartTraceOf(index_, *hovered_);
  if (!at || !trace) return;
  const QPointF centre = frame.ToWidget(*at);
  painter.setPen(QPen(QColor(smith::kFrameColour), 3));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(centre, 6, 6);
  painter.setPen(QPen(QColor(smith::TraceColour(*trace)), 2));
  painter.setBrush(Qt::white);
  painter.drawEllipse(centre, 5, 5);
}

void SmithView::resizeEvent(QResizeEvent*) {
  reset_button_->adjustSize();
  reset_button_->move(width() - reset_button_->width() - 4, 4);
}

void SmithView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  setFocus(Qt::MouseFocusReason);
  const QPointF point = event->position();
  const SmithFrame frame = Frame();
  for (const Marker& marker : markers_) {
    const auto at = index_.Position(marker.at);
    if (!at) continue;
    // The marker's triangle stands above its sample: a press on either takes hold of it.
    const QPointF grip = frame.ToWidget(*at) - QPointF(0, kPointerHeight / 2);
    if (QLineF(grip, point).length() <= kGrabPixels) {
      dragging_ = marker.letter;
      active_ = marker.letter;
      update();
      return;
    }
  }
  press_ = point;
  last_drag_ = point;
  panning_ = false;
}

void SmithView::mouseMoveEvent(QMouseEvent* event) {
  const QPointF point = event->position();
  if (!(event->buttons() & Qt::LeftButton)) {
    Hover(point, event->globalPosition().toPoint());
    return;
  }
  if (dragging_) {
    for (Marker& marker : markers_) {
      if (marker.letter != *dragging_) continue;
      const auto trace = ChartTraceOf(index_, marker.at);
      const SmithFrame frame = Frame();
      if (!trace) return;
      const auto to = index_.Nearest(frame.ToGamma(point), kDragPixels / frame.Radius(), *trace);
      if (to && *to != marker.at) MoveMarker(marker, *to);
      return;
    }
    return;
  }
  if (!press_) return;
  if (!panning_ && (point - *press_).manhattanLength() < QApplication::startDragDistance()) {
    return;
  }
  panning_ = true;
  pan_ += point - last_drag_;
  last_drag_ = point;
  update();
}

void SmithView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  if (!dragging_ && press_ && !panning_) {
    if (const auto sample = SampleAt(event->position())) emit markerPlaced(*sample);
  }
  const bool was_panning = panning_;
  dragging_.reset();
  press_.reset();
  panning_ = false;
  if (was_panning) update();
}

void SmithView::wheelEvent(QWheelEvent* event) {
  const double notches = event->angleDelta().y() / 120.0;
  if (notches == 0) return QWidget::wheelEvent(event);
  settle_timer_->start();
  ZoomAbout(event->position(), std::pow(kWheelStep, notches));
  event->accept();
}

void SmithView::ZoomAbout(QPointF point, double factor) {
  const double zoom = std::clamp(zoom_ * factor, kMinZoom, kMaxZoom);
  // The chart's centre moves so that the Γ under `point` stays there.
  const QPointF middle(width() / 2.0, height() / 2.0);
  const QPointF centre = middle + pan_;
  pan_ = point - (point - centre) * (zoom / zoom_) - middle;
  zoom_ = zoom;
  update();
}

void SmithView::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Down:
      StepActiveMarker(-1);
      break;
    case Qt::Key_Right:
    case Qt::Key_Up:
      StepActiveMarker(1);
      break;
    case Qt::Key_Home:
      ResetView();
      break;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
      ZoomAbout(QPointF(width() / 2.0, height() / 2.0), kKeyStep);
      break;
    case Qt::Key_Minus:
      ZoomAbout(QPointF(width() / 2.0, height() / 2.0), 1 / kKeyStep);
      break;
    default:
      QWidget::keyPressEvent(event);
  }
}

void SmithView::leaveEvent(QEvent* event) {
  if (hovered_) {
    hovered_.reset();
    update();
  }
  QWidget::leaveEvent(event);
}

void SmithView::Hover(QPointF point, QPoint global) {
  const std::optional<SampleRef> found = SampleAt(point);
  if (found == hovered_) return;
  hovered_ = found;
  update();
  if (!found) {
    QToolTip::hideText();
    return;
  }
  emit hovered(*found);
  const QString text = hover_text_ ? hover_text_(*found) : QString();
  if (text.isEmpty()) {
    QToolTip::hideText();
  } else {
    QToolTip::showText(global, text, this);
  }
}

Marker* SmithView::ActiveMarker() {
  const auto it = std::find_if(markers_.begin(), markers_.end(),
                               [&](const Marker& m) { return m.letter == active_; });
  return it == markers_.end() ? nullptr : &*it;
}

void SmithView::MoveMarker(Marker& marker, const SampleRef& to) {
  marker.at = to;
  update();
  emit markerMoved(marker.letter, to);
}

void SmithView::StepActiveMarker(int step) {
  Marker* marker = ActiveMarker();
  if (!marker || !index_.Position(marker->at)) return;
  // Failed samples are not drawn, so the marker steps over them.
  SampleRef to = marker->at;
  const std::size_t count = sweeps_[to.sweep].reflections[to.trace].re.size();
  do {
    if ((step < 0 && to.sample == 0) || (step > 0 && to.sample + 1 >= count)) return;
    to.sample = step < 0 ? to.sample - 1 : to.sample + 1;
  } while (!index_.Position(to));
  MoveMarker(*marker, to);
}

}  // namespace koberlin::measurement
