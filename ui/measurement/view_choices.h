#pragma once
// The measurement window's View menu: the Smith chart's grid, the VSWR circle (with the
// plot's limit at the same VSWR) and the plot's quantity, each applied to the views when
// chosen and kept for the exports, which draw what the views show.

#include <QObject>

#include "smith/smith_chart.h"
#include "sweep/view_quantity.h"

namespace Ui {
class MeasurementWindow;
}

class QWidget;

namespace koberlin::measurement {

class PlotView;
class SmithView;

class ViewChoices : public QObject {
  Q_OBJECT

 public:
  // The menu's actions are in `ui`; `window` parents the VSWR limit's dialog.
  ViewChoices(Ui::MeasurementWindow& ui, QWidget& window, SmithView& smith, PlotView& plot);

  smith::Grid grid() const { return grid_; }
  Quantity quantity() const { return quantity_; }
  // The VSWR of the circle; 0 when it is off.
  double VswrCircle() const;
  // The gain and the group delay are quantities of transmissions only.
  void EnableTransmissions(bool on);

 signals:
  void quantityChosen();

 private:
  void VswrCircleToggled(bool on);

  Ui::MeasurementWindow& ui_;
  QWidget& window_;
  SmithView& smith_;
  PlotView& plot_;
  double vswr_limit_ = 2;
  smith::Grid grid_ = smith::Grid::kImpedance;
  Quantity quantity_ = Quantity::kReturnLoss;
};

}  // namespace koberlin::measurement
