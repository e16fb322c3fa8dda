#include "ui/measurement/smith_picture.h"

#include <QBackingStore>
#include <QPaintEngine>
#include <QPainter>
#include <QWidget>
#include <atomic>

#include "ui/measurement/chart_painter.h"
#include "ui/measurement/chart_picture_worker.h"

namespace koberlin::measurement {
namespace {

// Sweeps of fewer samples than this, with their overlay, are drawn in the paint itself, in
// about ten milliseconds; longer ones on a worker thread.
constexpr std::size_t kPictureWorkerSamples = 100000;
const std::atomic<bool> kNeverStop{false};

// Whether the painter paints the widget on the screen, rather than into an image (an
// export, a grab), which must show the chart as it is now.
bool OnScreen(const QWidget& widget, const QPainter& painter) {
  QBackingStore* store = widget.backingStore();
  return store && painter.paintEngine()->paintDevice() == store->paintDevice();
}

}  // namespace

SmithPicture::SmithPicture(QWidget& view) : view_(view), worker_(new ChartPictureWorker(this)) {
  connect(worker_, &ChartPictureWorker::drawn, this, &SmithPicture::Drawn);
}

SmithPicture::~SmithPicture() = default;

void SmithPicture::Changed() {
  ++version_;
  view_.update();
}

void SmithPicture::LetGo() {
  worker_->Stop();
  asked_.reset();
}

void SmithPicture::Drawn(const QImage& picture, const ChartScene& scene) {
  // The worker draws only the last scene asked for, and nothing once let go.
  asked_.reset();
  picture_ = picture;
  picture_scene_ = scene;
  view_.update();
  emit drawn();
}

void SmithPicture::Paint(QPainter& painter, const ChartScene& scene, bool previewing) {
  const bool only_moved = !picture_.isNull() && picture_scene_.version == scene.version &&
                          picture_scene_.size == scene.size && picture_scene_.ratio == scene.ratio;
  const bool current = !picture_.isNull() && SamePicture(picture_scene_, scene);
  // A short sweep, or an image of the view (an export), is drawn here and now; a long
  // one on the screen is asked of the worker once the chart is at rest.
  const bool here = samples_ < kPictureWorkerSamples || !OnScreen(view_, painter);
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
  painter.fillRect(view_.rect(), Qt::white);
  if (picture_.isNull()) {
    // Nothing drawn yet: the grid alone, which is quick.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    DrawGrid(painter, scene.Frame(), scene.grid);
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

}  // namespace koberlin::measurement
