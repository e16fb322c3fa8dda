#pragma once
// The measurement window's live Smith chart: the reflections of the open sweeps over the
// impedance and/or admittance grid, drawn as the converter's SVG chart draws them. It
// reads the sweeps and markers the window holds and reports what the user does with
// signals naming samples; it never works out a sample's texts (the window's callback
// gives the hover text).
//
// The mouse: hovering shows the nearest sample's text; a click on a trace asks for a
// marker there; dragging a marker moves it along its trace; dragging elsewhere pans; the
// wheel zooms about the cursor. The keys: arrows step the active marker sample by sample,
// Home (or the corner button) resets zoom and pan, + and - zoom about the centre.

#include <QWidget>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "smith/smith_chart.h"
#include "sweep/sample_ref.h"
#include "sweep/sweep.h"
#include "ui/measurement/chart_picture.h"
#include "ui/measurement/smith_markers.h"
#include "ui/measurement/smith_navigation.h"
#include "ui/measurement/smith_picture.h"

namespace koberlin::measurement {

class SmithView : public QWidget {
  Q_OBJECT

 public:
  explicit SmithView(QWidget* parent = nullptr);
  ~SmithView() override;

  // The sweeps to draw; the view keeps the span, so the vector under it must not change
  // until the next call (call again after it does). Sweeps of many samples are drawn on a
  // worker thread, the picture drawn before shown meanwhile, and their hover index built
  // on another (10 ms for two million samples), no sample picked until it is done: this
  // first stops the drawing under way, at its next block of samples, and waits for the
  // index under way, so that nothing reads the sweeps after it returns.
  void SetSweeps(std::span<const sweep::Sweep> sweeps);
  // The matched sweeps drawn dashed over them, overlay[i] in the colours of sweeps[i];
  // empty for none. Kept as SetSweeps keeps its sweeps, and let go of as it does.
  void SetOverlay(std::span<const sweep::Sweep> overlay);
  // The markers to draw (reflections only are on this chart). The active one, which the
  // arrow keys step, stays active while it is in the list; else the last one is.
  void SetMarkers(std::vector<sweep::Marker> markers);
  void SetActiveMarker(char letter);
  void SetHoverText(std::function<QString(const sweep::SampleRef&)> text);
  void SetGrid(smith::Grid grid);
  // A dashed circle of constant VSWR (> 1); 0 for none.
  void SetVswrCircle(double vswr);

  // Back to the whole chart, centred.
  void ResetView();
  double Zoom() const { return navigation_.Zoom(); }
  // Whether the picture shown waits for one the worker thread is drawing.
  bool PicturePending() const { return picture_.Pending(); }
  // Whether the hover index of the sweeps is still being built on a worker thread.
  bool IndexPending() const { return markers_.IndexPending(); }

  // Where the reflection coefficient re + j·im is drawn (|Γ| > 1 on the rim), in the
  // widget's logical coordinates, and the Γ under a widget point.
  QPointF ChartPoint(double re, double im) const;
  smith::GammaPoint GammaAt(QPointF point) const;
  // The sample drawn nearest to `point` within a few pixels, as a hover or click picks it.
  std::optional<sweep::SampleRef> SampleAt(QPointF point) const;

 signals:
  void hovered(const koberlin::sweep::SampleRef& sample);
  void markerPlaced(const koberlin::sweep::SampleRef& sample);
  void markerMoved(char letter, const koberlin::sweep::SampleRef& sample);
  // A picture drawn on the worker thread has been taken up; a repaint shows it.
  void pictureDrawn();
  // The hover index built on a worker thread has been taken up.
  void indexBuilt();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  ChartScene Scene(double ratio) const;
  void ShowSamples();  // of both the sweeps and the overlay

  // What the chart shows; its picture, markers and navigation read them.
  std::span<const sweep::Sweep> sweeps_;
  std::span<const sweep::Sweep> overlay_;
  smith::Grid grid_ = smith::Grid::kImpedance;
  double vswr_ = 0;
  SmithNavigation navigation_;
  SmithPicture picture_;
  SmithMarkers markers_;
};

}  // namespace koberlin::measurement
