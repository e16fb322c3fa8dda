#pragma once
// Draws the Smith chart's picture on a worker thread, one at a time: a newer request
// stops the drawing under way, whose picture would be stale, and is drawn after it; of
// several requests made meanwhile, only the last is drawn.

#include <QImage>
#include <QObject>
#include <atomic>
#include <memory>
#include <optional>

#include "ui/measurement/chart_picture.h"

template <typename T>
class QFutureWatcher;

namespace koberlin::measurement {

class ChartPictureWorker : public QObject {
  Q_OBJECT

 public:
  explicit ChartPictureWorker(QObject* parent = nullptr);
  ~ChartPictureWorker() override;

  void Request(const ChartScene& scene);
  // Returns once no drawing reads the scene's sweeps (the one under way stops at its next
  // block of samples), with no request left; drawn() is not emitted for them.
  void Stop();

 signals:
  // On the thread that made the request.
  void drawn(const QImage& picture, const koberlin::measurement::ChartScene& scene);

 private:
  void StartWaiting();
  void Done();

  QFutureWatcher<QImage>* watcher_;
  std::shared_ptr<std::atomic<bool>> stop_;  // the drawing's, while one is under way
  std::optional<ChartScene> drawing_;
  std::optional<ChartScene> waiting_;
};

}  // namespace koberlin::measurement
