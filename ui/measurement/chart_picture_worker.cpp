#include "ui/measurement/chart_picture_worker.h"

#include <QFutureWatcher>
#include <utility>

#include "ui/guarded.h"
#include "ui/measurement/background_thread.h"
#include "ui/measurement/dropped_work.h"

namespace koberlin::measurement {

ChartPictureWorker::ChartPictureWorker(QObject* parent)
    : QObject(parent), watcher_(new QFutureWatcher<QImage>(this)) {
  // A drawing that failed (out of memory) gives its error here, in the error box.
  connect(watcher_, &QFutureWatcher<QImage>::finished, this, Guarded([this] { Done(); }));
}

ChartPictureWorker::~ChartPictureWorker() {
  Stop();
}

void ChartPictureWorker::Request(const ChartScene& scene) {
  waiting_ = scene;
  if (drawing_) {
    stop_->store(true);  // its end starts the one waiting
    return;
  }
  StartWaiting();
}

void ChartPictureWorker::Stop() {
  waiting_.reset();
  if (!drawing_) return;
  stop_->store(true);
  drawing_.reset();
  stop_.reset();
  WaitAndDrop(*watcher_);
}

void ChartPictureWorker::StartWaiting() {
  drawing_ = std::exchange(waiting_, std::nullopt);
  stop_ = std::make_shared<std::atomic<bool>>(false);
  watcher_->setFuture(RunInBackground(
      [scene = *drawing_, stop = stop_] { return DrawChartPicture(scene, *stop); }));
}

void ChartPictureWorker::Done() {
  // A finish reported after Stop(), or after the next drawing began, is not this one's.
  if (!drawing_ || !watcher_->future().isFinished()) return;
  const ChartScene scene = *std::exchange(drawing_, std::nullopt);
  stop_.reset();
  const QImage picture = watcher_->future().takeResult();
  if (waiting_) {
    StartWaiting();
    return;
  }
  if (!picture.isNull()) emit drawn(picture, scene);
}

}  // namespace koberlin::measurement
