#pragma once
// The Smith chart view's grid and traces, kept as a picture drawn once per change of the
// chart, its size, its scale, its zoom or its pan, so that a hover or a marker repaints
// only over it. Long sweeps are drawn on a worker thread, the picture before shown
// meanwhile where its chart lies on the current one.

#include <QImage>
#include <QObject>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "ui/measurement/chart_picture.h"

class QPainter;
class QWidget;

namespace koberlin::measurement {

class ChartPictureWorker;

class SmithPicture : public QObject {
  Q_OBJECT

 public:
  // Paints into `view` and repaints it once a picture is drawn.
  explicit SmithPicture(QWidget& view);
  ~SmithPicture() override;

  // How many samples the sweeps and their overlay hold: the long ones go to the worker.
  void SetSamples(std::size_t samples) { samples_ = samples; }
  // The chart itself changed: the picture kept is redrawn.
  void Changed();
  std::uint64_t version() const { return version_; }
  // Of the sweeps: no drawing reads them once this returns.
  void LetGo();
  // Whether the picture shown waits for one the worker thread is drawing.
  bool Pending() const { return asked_.has_value(); }

  // The picture of `scene` painted over the whole view; `previewing` while the chart is
  // dragged or wheeled about, when the picture kept is moved rather than drawn again.
  void Paint(QPainter& painter, const ChartScene& scene, bool previewing);

 signals:
  // A picture drawn on the worker thread has been taken up; a repaint shows it.
  void drawn();

 private:
  void Drawn(const QImage& picture, const ChartScene& scene);

  QWidget& view_;
  std::size_t samples_ = 0;
  std::uint64_t version_ = 0;  // counts the changes of the chart
  QImage picture_;
  ChartScene picture_scene_;
  ChartPictureWorker* worker_;
  std::optional<ChartScene> asked_;  // of the worker, until drawn
};

}  // namespace koberlin::measurement
