#pragma once
// The frequency plot's mouse and keys. A drag zooms into its rectangle; a drag with
// Shift, or any drag in band mode, selects the band of frequencies it spans; a click
// places a marker on the nearest sample of the trace drawn nearest the pointer, and a
// marker dragged follows its trace; hovering shows the nearest sample's text. Left and
// Right step the active marker. It keeps the markers, which it moves.

#include <QObject>
#include <QPoint>
#include <QString>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "sweep/sample_ref.h"

class QAbstractButton;
class QChart;
class QChartView;
class QRubberBand;

namespace koberlin::measurement {

class PlotAxes;
class PlotTraces;

class PlotInput : public QObject {
  Q_OBJECT

 public:
  // Filters the events of `view` and its viewport; band mode while `band_mode` is checked.
  PlotInput(QChartView& view, QChart& chart, PlotAxes& axes, const PlotTraces& traces,
            const QAbstractButton& band_mode);
  ~PlotInput() override;

  void SetMarkers(std::span<const sweep::Marker> markers);
  std::span<const sweep::Marker> markers() const { return markers_; }
  void SetActiveMarker(char letter) { active_marker_ = letter; }
  void SetHoverText(std::function<QString(const sweep::SampleRef&)> text);
  // Where the sample is drawn, in the view's viewport coordinates, once the pass over the
  // samples is done.
  QPointF PositionOf(const sweep::SampleRef& at) const;

 signals:
  void hovered(koberlin::sweep::SampleRef at);
  void markerPlaced(koberlin::sweep::SampleRef at);
  void markerMoved(char letter, koberlin::sweep::SampleRef at);
  void bandDragged(double low_hz, double high_hz);
  // The axes were zoomed into a dragged rectangle.
  void zoomed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::optional<sweep::SampleRef> NearestTo(QPointF viewport_position) const;
  void DragMarker(std::size_t index, QPointF viewport_position);
  bool StepMarker(int step);
  void MoveMarker(std::size_t index, std::size_t sample);
  // The plot area in viewport coordinates.
  QRectF Area() const;

  QChartView& view_;
  QChart& chart_;
  PlotAxes& axes_;
  const PlotTraces& traces_;
  const QAbstractButton& band_mode_;
  QRubberBand* rubber_band_;
  std::vector<sweep::Marker> markers_;
  std::optional<char> active_marker_;
  std::function<QString(const sweep::SampleRef&)> hover_text_;
  std::optional<QPoint> press_;  // where a drag began
  bool band_drag_ = false;
  std::optional<std::size_t> dragged_marker_;  // in `markers_`
  std::optional<sweep::SampleRef> last_hovered_;
};

}  // namespace koberlin::measurement
