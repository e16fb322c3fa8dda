/*
 * Holds the Smith view's zoom and pan and turns the wheel, drags and the Reset button into them;
 * Frame builds a SmithFrame from them for each paint and pick. A press may start a pan: a move
 * beyond the platform's drag distance turns it into one, and Release reports whether it stayed a
 * click. Previewing is true while panning and until the wheel has rested.
 */
#include "ui/measurement/smith_navigation.h"

#include <QApplication>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cmath>

namespace koberlin::measurement {
namespace {

constexpr double kMinZoom = 0.5;
constexpr double kMaxZoom = 1000;
constexpr double kWheelStep = 1.2;  // zoom per notch of the wheel
// The wheel is at rest when it has not turned for this long: a turn of several notches
// draws the chart once, at its end.
constexpr std::chrono::milliseconds kWheelRest{150};

}  // namespace

SmithNavigation::SmithNavigation(QWidget& view)
    : view_(view), reset_button_(new QToolButton(&view)), settle_timer_(new QTimer(&view)) {
  settle_timer_->setSingleShot(true);
  settle_timer_->setInterval(kWheelRest);
  // The single-shot timer repaints once after the last notch, when Previewing has become false.
  QObject::connect(settle_timer_, &QTimer::timeout, &view, qOverload<>(&QWidget::update));
  reset_button_->setText(QObject::tr("Reset"));
  reset_button_->setAccessibleName(QObject::tr("Reset zoom and pan"));
  reset_button_->setToolTip(QObject::tr("Reset zoom and pan (Home)"));
  reset_button_->setAutoRaise(true);
  QObject::connect(reset_button_, &QToolButton::clicked, &view, [this] { Reset(); });
}

SmithFrame SmithNavigation::Frame() const {
  return SmithFrame(QSizeF(view_.size()), zoom_, pan_);
}

bool SmithNavigation::Previewing() const {
  return panning_ || settle_timer_->isActive();
}

void SmithNavigation::Reset() {
  zoom_ = 1;
  pan_ = {};
  view_.update();
}

void SmithNavigation::ZoomAbout(QPointF point, double factor) {
  const double zoom = std::clamp(zoom_ * factor, kMinZoom, kMaxZoom);
  // The chart's centre moves so that the Γ under `point` stays there.
  const QPointF middle(view_.width() / 2.0, view_.height() / 2.0);
  const QPointF centre = middle + pan_;
  // With the chart's centre at the view's middle and no pan, zooming from 1 to 2 about a point 100
  // pixels right of the middle gives a pan of -100, so that point stays 100 / radius in Γ. The
  // ratio uses the clamped zoom, so at a limit the pan stays consistent.
  pan_ = point - (point - centre) * (zoom / zoom_) - middle;
  zoom_ = zoom;
  view_.update();
}

void SmithNavigation::ZoomAboutCentre(double factor) {
  ZoomAbout(QPointF(view_.width() / 2.0, view_.height() / 2.0), factor);
}

void SmithNavigation::Wheel(QPointF point, double notches) {
  settle_timer_->start();
  // Two notches zoom by 1.2² = 1.44; fractional notches give fractional steps.
  ZoomAbout(point, std::pow(kWheelStep, notches));
}

void SmithNavigation::Press(QPointF point) {
  press_ = point;
  last_drag_ = point;
  panning_ = false;
}

void SmithNavigation::Drag(QPointF point) {
  if (!press_) return;
  if (!panning_ && (point - *press_).manhattanLength() < QApplication::startDragDistance()) {
    return;
  }
  panning_ = true;
  // last_drag_ is the press point until the first move, so the first step of a pan covers the
  // whole distance from the press.
  pan_ += point - last_drag_;
  last_drag_ = point;
  view_.update();
}

bool SmithNavigation::Release() {
  const bool click = press_ && !panning_;
  const bool was_panning = panning_;
  press_.reset();
  panning_ = false;
  // After a pan ends, one repaint follows, now that Previewing is false.
  if (was_panning) view_.update();
  return click;
}

void SmithNavigation::PlaceResetButton() {
  reset_button_->adjustSize();
  // The button sits 4 pixels in from the top right corner.
  reset_button_->move(view_.width() - reset_button_->width() - 4, 4);
}

}  // namespace koberlin::measurement
