/*
 * SmithView splits the chart's work among three helpers, each built on this widget: navigation_
 * holds zoom and pan and gives the frame that maps Γ to widget points, picture_ keeps the drawn
 * grid and traces, and markers_ draws, hovers and drags markers. Setters store what is shown and
 * mark the picture changed. Each paint draws the picture of the current scene, then the markers
 * over it in the same frame. Mouse input goes to the markers first and to navigation only when
 * they do not take it.
 */
#include "ui/measurement/smith_view.h"
#include "sweep/sample_ref.h"
#include "sweep/sweep.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace koberlin::measurement {

namespace {

constexpr double kKeyStep = 1.25;  // zoom per + or -

}  // namespace

SmithView::SmithView(QWidget* parent)
    : QWidget(parent), navigation_(*this), picture_(*this), markers_(*this) {
  connect(&picture_, &SmithPicture::drawn, this, &SmithView::pictureDrawn);
  connect(&markers_, &SmithMarkers::indexBuilt, this, &SmithView::indexBuilt);
  connect(&markers_, &SmithMarkers::hovered, this, &SmithView::hovered);
  connect(&markers_, &SmithMarkers::markerMoved, this, &SmithView::markerMoved);
  // Tracking delivers moves with no button held, which the hover needs; strong focus lets the
  // arrow, Home, + and - keys reach keyPressEvent.
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setMinimumSize(200, 200);
  setAccessibleName(tr("Smith chart"));
}

SmithView::~SmithView() = default;

void SmithView::SetSweeps(std::span<const sweep::Sweep> sweeps) {
  // The picture's worker is stopped before the span is replaced, so no drawing still reads the old
  // sweeps.
  picture_.LetGo();
  markers_.SetSweeps(sweeps);
  sweeps_ = sweeps;
  ShowSamples();
}

void SmithView::SetOverlay(std::span<const sweep::Sweep> overlay) {
  picture_.LetGo();
  overlay_ = overlay;
  ShowSamples();
}

void SmithView::ShowSamples() {
  // The total decides whether the picture is drawn in the paint or on the worker; Changed bumps
  // the version, so the picture kept no longer matches the scene.
  picture_.SetSamples(ReflectionSamples(sweeps_) + ReflectionSamples(overlay_));
  picture_.Changed();
}

void SmithView::SetMarkers(std::vector<sweep::Marker> markers) {
  markers_.SetMarkers(std::move(markers));
}

void SmithView::SetActiveMarker(char letter) {
  markers_.SetActive(letter);
}

void SmithView::SetHoverText(std::function<QString(const sweep::SampleRef&)> text) {
  markers_.SetHoverText(std::move(text));
}

void SmithView::SetGrid(smith::Grid grid) {
  grid_ = grid;
  picture_.Changed();
}

void SmithView::SetVswrCircle(double vswr) {
  vswr_ = vswr;
  picture_.Changed();
}

void SmithView::ResetView() {
  navigation_.Reset();
}

QPointF SmithView::ChartPoint(double re, double im) const {
  // The reflection is first placed on the disc, then mapped through the current zoom and pan.
  return navigation_.Frame().ToWidget(smith::PlaceOnDisc(re, im).at);
}

smith::GammaPoint SmithView::GammaAt(QPointF point) const {
  return navigation_.Frame().ToGamma(point);
}

std::optional<sweep::SampleRef> SmithView::SampleAt(QPointF point) const {
  return markers_.SampleAt(navigation_.Frame(), point);
}

// Everything the picture depends on; `ratio` is the paint device's pixel ratio, so a picture drawn
// for another screen scale does not match.
ChartScene SmithView::Scene(double ratio) const {
  return {.size = QSizeF(size()),
          .ratio = ratio,
          .zoom = navigation_.Zoom(),
          .pan = navigation_.Pan(),
          .grid = grid_,
          .vswr = vswr_,
          .sweeps = sweeps_,
          .overlay = overlay_,
          .version = picture_.version()};
}

void SmithView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The picture covers the whole view, so the markers drawn after it are the only thing over it;
  // while previewing, the picture kept is moved rather than drawn again.
  picture_.Paint(painter, Scene(painter.device()->devicePixelRatio()), navigation_.Previewing());
  painter.setRenderHint(QPainter::Antialiasing);
  markers_.Draw(painter, navigation_.Frame());
}

void SmithView::resizeEvent(QResizeEvent*) {
  // A new size also changes Scene's size, so the next paint draws a new picture.
  navigation_.PlaceResetButton();
}

void SmithView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  setFocus(Qt::MouseFocusReason);
  // A press on a marker grabs it; only otherwise does it start a pan or click.
  if (!markers_.Grab(navigation_.Frame(), event->position())) navigation_.Press(event->position());
}

void SmithView::mouseMoveEvent(QMouseEvent* event) {
  const QPointF point = event->position();
  if (!(event->buttons() & Qt::LeftButton)) {
    markers_.Hover(navigation_.Frame(), point, event->globalPosition().toPoint());
  } else if (markers_.Dragging()) {
    markers_.Drag(navigation_.Frame(), point);
  } else {
    navigation_.Drag(point);
  }
}

void SmithView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  // Read before markers_.Release, so this press's drag state decides whether a marker is placed.
  const bool dragged_marker = markers_.Dragging();
  markers_.Release();
  // A click away from the markers places one on the sample under it.
  if (navigation_.Release() && !dragged_marker) {
    // No signal when no sample lies within reach of the click.
    if (const auto sample = SampleAt(event->position())) emit markerPlaced(*sample);
  }
}

void SmithView::wheelEvent(QWheelEvent* event) {
  // One usual wheel notch is 120 eighths of a degree: 240 gives 2 notches, a touchpad's 30 gives
  // 0.25; a purely horizontal scroll gives 0 and is passed on.
  const double notches = event->angleDelta().y() / 120.0;
  if (notches == 0) return QWidget::wheelEvent(event);
  navigation_.Wheel(event->position(), notches);
  event->accept();
}

void SmithView::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Down:
      markers_.StepActive(-1);
      break;
    case Qt::Key_Right:
    case Qt::Key_Up:
      markers_.StepActive(1);
      break;
    case Qt::Key_Home:
      ResetView();
      break;
    case Qt::Key_Plus:
    // Equal as well as Plus, since + is Shift with = on many keyboards.
    case Qt::Key_Equal:
      navigation_.ZoomAboutCentre(kKeyStep);
      break;
    case Qt::Key_Minus:
      // 1 / 1.25 = 0.8, so + then - gives back the same zoom.
      navigation_.ZoomAboutCentre(1 / kKeyStep);
      break;
    default:
      QWidget::keyPressEvent(event);
  }
}

void SmithView::leaveEvent(QEvent* event) {
  // No further move event arrives once the pointer leaves, so the markers are told here.
  markers_.Leave();
  QWidget::leaveEvent(event);
}

}  // namespace koberlin::measurement
