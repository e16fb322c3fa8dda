#pragma once
// The measurement window's frequency plot, drawn with Qt Charts: one trace per file and
// port (or per transmission, for the gain and the group delay) in the Smith chart's
// colours, the limit line and the bands that meet it shaded, the markers by letter, and a
// matched overlay dashed. Beside it, the summary of a band the user selects.
//
// As the converter's plot, it draws the first traces only, as many as the palette tells
// apart, and says how many it leaves out ("14 of 9900 traces shown"). A trace's line
// breaks where its samples have no value, as on the Smith chart; its legend entry
// (plot_legend.h) counts its failed samples and names the first in its tooltip.
//
// The view draws what it is given and reports what the user does; it computes no text of
// a sample (the window passes the hover text) and owns no sweep. However long the sweeps,
// Qt Charts is handed at most two points per pixel column of each trace: the least and
// the greatest value there (column_merge.h), rebuilt when the view is zoomed or resized.
// It keeps no value per sample: one pass over the samples of what it is given (sweeps,
// quantity, overlay, limit) leaves a small summary of each trace (trace_summary.h), on a
// worker thread when the samples are many; the traces are drawn once it is done.
//
// Mouse: a drag zooms into its rectangle; a drag with Shift, or any drag in band mode,
// selects the band of frequencies it spans; a click places a marker on the nearest
// sample of the trace drawn nearest the pointer, and a marker dragged follows its trace;
// Reset Zoom shows the whole sweep again. Keys: Left and Right step the active marker.
//
// Its parts: the axes (plot_axes.h), the traces Qt Charts holds and the pass over their
// samples (plot_traces.h), their drawing (plot_drawing.h) and the mouse and keys
// (plot_input.h).

#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <span>

#include "bands/band_finder.h"
#include "sweep/sample_ref.h"
#include "sweep/sweep.h"
#include "sweep/view_quantity.h"

class QChart;
class QChartView;
class QLabel;
class QToolButton;

namespace koberlin::measurement {

class BandSummaryPanel;
class PlotAxes;
class PlotDrawing;
class PlotInput;
class PlotLegend;
class PlotTraces;

class PlotView : public QWidget {
  Q_OBJECT

 public:
  explicit PlotView(QWidget* parent = nullptr);
  ~PlotView() override;

  // The sweeps to draw, each trace with a value per frequency, which must stay as they are
  // until the next call (which waits for a pass still reading them: an empty span lets go
  // of them); the zoom is reset, the overlay and the selected band removed.
  void SetSweeps(std::span<const sweep::Sweep> sweeps);
  // Matched sweeps of the same files, ports and frequencies as SetSweeps's, drawn dashed
  // in their trace's colour, kept as SetSweeps's are; an empty span removes them.
  void SetOverlay(std::span<const sweep::Sweep> matched);
  void SetMarkers(std::span<const sweep::Marker> markers);
  // The marker the arrow keys step, sample by sample along its trace, while the plot has
  // the focus; a marker dragged becomes the active one.
  void SetActiveMarker(char letter);
  void SetQuantity(Quantity quantity);
  Quantity quantity() const;
  // The limit line and the shading of the bands that meet it; none removes both.
  void SetLimit(std::optional<bands::Limit> limit);
  void SetHoverText(std::function<QString(const sweep::SampleRef&)> text);
  // In band mode every drag selects a band, with no Shift needed.
  void SetBandMode(bool on);

  // Marks the band, shows its summary beside the plot and emits bandSelected.
  void SelectBand(double low_hz, double high_hz);
  std::optional<bands::Band> selectedBand() const { return selected_; }
  void ResetZoom();

  // Where the sample is drawn, in the chart view's viewport coordinates, once the pass
  // over the samples is done (it waits for it); for tests and for the window's checks.
  QPointF PositionOf(const sweep::SampleRef& at);
  // Whether the traces wait for a pass over their samples still running.
  bool TracesPending() const;
  QChartView* chartView() const;
  BandSummaryPanel* summaryPanel() const;
  PlotLegend* legend() const;
  // The points handed to Qt Charts for the n-th drawn trace (in SetSweeps's order).
  qsizetype DrawnPoints(std::size_t trace) const;

 signals:
  // hovered, markerPlaced and markerMoved are PlotInput's, passed on signal to signal:
  // the window listens to the plot as to the Smith chart, without knowing their parts.
  void hovered(koberlin::sweep::SampleRef at);
  void markerPlaced(koberlin::sweep::SampleRef at);
  // A marker dragged or stepped along its trace to another sample; the view draws it
  // there at once.
  void markerMoved(char letter, koberlin::sweep::SampleRef at);
  void bandSelected(double low_hz, double high_hz);
  // The pass over the samples done and the traces drawn from it.
  void tracesShown();

 private:
  void ShowLegend();
  // The limit and the shading follow the summary panel's minimum band width.
  void MinBandWidthChanged();
  bands::Limit SummaryLimit() const;
  void StartPass(bool fit);
  void PassDone(bool fit);
  void Rebuild();
  void ScheduleRebuild();
  void FitAxes();

  QChart* chart_;
  std::unique_ptr<PlotAxes> axes_;
  QChartView* view_;
  std::unique_ptr<PlotTraces> traces_;
  std::unique_ptr<PlotDrawing> drawing_;
  QToolButton* band_button_;
  std::unique_ptr<PlotInput> input_;
  BandSummaryPanel* panel_;
  PlotLegend* legend_;
  QLabel* hidden_note_;  // how many of the traces are drawn, when not all are
  QTimer rebuild_;
  std::optional<bands::Band> selected_;
};

}  // namespace koberlin::measurement
