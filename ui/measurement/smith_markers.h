#pragma once
// The samples under the pointer on the Smith chart: the index that finds the sample
// nearest a point (built on a worker thread for long sweeps), the hover ring and its
// tooltip, and the markers, drawn over the chart, dragged along their trace and stepped
// sample by sample with the arrow keys.

#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "sweep/sample_index.h"
#include "sweep/sample_ref.h"
#include "sweep/sweep.h"
#include "ui/measurement/background_job.h"
#include "ui/measurement/smith_frame.h"

class QPainter;
class QWidget;

namespace koberlin::measurement {

class SmithMarkers : public QObject {
  Q_OBJECT

 public:
  // Repaints `view` and shows its tooltips.
  explicit SmithMarkers(QWidget& view);

  // The sweeps whose reflections are picked, kept as a span as the view keeps them: this
  // first waits for an index still being built from the ones before.
  void SetSweeps(std::span<const sweep::Sweep> sweeps);
  // Whether the index of the sweeps is still being built on a worker thread.
  bool IndexPending() const { return index_build_.Running(); }
  void SetMarkers(std::vector<sweep::Marker> markers);
  void SetActive(char letter);
  void SetHoverText(std::function<QString(const sweep::SampleRef&)> text);

  // The sample drawn nearest to `point` within a few pixels, as a click picks it.
  std::optional<sweep::SampleRef> SampleAt(const SmithFrame& frame, QPointF point) const;
  // The sample whose readout the hover shows: over the chart's disc the nearest, wherever
  // the pointer is; beyond it, as SampleAt.
  std::optional<sweep::SampleRef> HoveredAt(const SmithFrame& frame, QPointF point) const;
  void Draw(QPainter& painter, const SmithFrame& frame) const;

  // A left press: true when it takes hold of a marker, which then follows Drag until
  // Release.
  bool Grab(const SmithFrame& frame, QPointF point);
  bool Dragging() const { return dragging_.has_value(); }
  void Drag(const SmithFrame& frame, QPointF point);
  void Release() { dragging_.reset(); }
  void Hover(const SmithFrame& frame, QPointF point, QPoint global);
  void Leave();
  // The active marker to the next (+1) or the previous (-1) sample drawn of its trace.
  void StepActive(int step);

 signals:
  void hovered(const koberlin::sweep::SampleRef& sample);
  void markerMoved(char letter, const koberlin::sweep::SampleRef& sample);
  // The index built on a worker thread has been taken up.
  void indexBuilt();

 private:
  sweep::Marker* ActiveMarker();
  void MoveMarker(sweep::Marker& marker, const sweep::SampleRef& to);
  void DrawMarkers(QPainter& painter, const SmithFrame& frame) const;
  void DrawHover(QPainter& painter, const SmithFrame& frame) const;

  QWidget& view_;
  std::span<const sweep::Sweep> sweeps_;
  sweep::SampleIndex index_;
  BackgroundJob<sweep::SampleIndex> index_build_;
  std::vector<sweep::Marker> markers_;
  char active_ = 0;
  std::function<QString(const sweep::SampleRef&)> hover_text_;
  std::optional<sweep::SampleRef> hovered_;
  std::optional<char> dragging_;  // the marker a left press took hold of
};

}  // namespace koberlin::measurement
