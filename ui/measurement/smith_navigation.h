#pragma once
// Where the Smith chart view looks: its zoom and pan, and the input that changes them. The
// wheel zooms about the cursor, + and - about the centre, a drag away from the markers
// pans, and Home or the corner button goes back to the whole chart.

#include <QPointF>
#include <optional>

#include "ui/measurement/smith_frame.h"

class QTimer;
class QToolButton;
class QWidget;

namespace koberlin::measurement {

class SmithNavigation {
 public:
  // Repaints `view` on each change, and puts the reset button in its top right corner.
  explicit SmithNavigation(QWidget& view);

  SmithFrame Frame() const;
  double Zoom() const { return zoom_; }
  QPointF Pan() const { return pan_; }
  // While the chart is dragged or its wheel turns: the picture kept is moved and scaled
  // with it, and drawn afresh once it is at rest.
  bool Previewing() const;

  void Reset();
  void ZoomAbout(QPointF point, double factor);
  void ZoomAboutCentre(double factor);
  void Wheel(QPointF point, double notches);
  // A left press the markers did not take, the pointer moved with it held, and its
  // release; Release is true when the press was a click rather than a pan.
  void Press(QPointF point);
  void Drag(QPointF point);
  bool Release();
  void PlaceResetButton();

 private:
  QWidget& view_;
  double zoom_ = 1;
  QPointF pan_;
  std::optional<QPointF> press_;
  bool panning_ = false;
  QPointF last_drag_;
  QToolButton* reset_button_;
  QTimer* settle_timer_;  // runs while the wheel turns
};

}  // namespace koberlin::measurement
