/*
 * Builds the View menu's behaviour on the window's actions. Grid and quantity actions are each put
 * in an exclusive group, and each is connected so that choosing it stores the choice and passes it
 * to the Smith or plot view. A quantity choice is also announced by quantityChosen. The VSWR
 * circle action asks for a limit when switched on, and applies that limit, or 0 and no limit when
 * off, to both views together.
 */
#include "ui/measurement/view_choices.h"

#include <QActionGroup>
#include <QInputDialog>

#include "ui/guarded.h"
#include "ui/measurement/plot_view.h"
#include "ui/measurement/smith_view.h"
#include "ui_measurement_window.h"

namespace koberlin::measurement {
namespace {

void Exclusive(QObject* parent, std::initializer_list<QAction*> actions) {
  // The group is parented to the window, which owns it, and a QActionGroup is exclusive by
  // default, so checking one action unchecks the others.
  auto* group = new QActionGroup(parent);
  for (QAction* action : actions) group->addAction(action);
}

}  // namespace

ViewChoices::ViewChoices(Ui::MeasurementWindow& ui, QWidget& window, SmithView& smith,
                         PlotView& plot)
    : QObject(&window), ui_(ui), window_(window), smith_(smith), plot_(plot) {
  Exclusive(&window, {ui_.GridZAction, ui_.GridYAction, ui_.GridZyAction});
  Exclusive(&window, {ui_.ReturnLossAction, ui_.VswrAction, ui_.GammaMagnitudeAction,
                      ui_.MismatchLossAction, ui_.GainAction, ui_.GroupDelayAction});
  const std::pair<QAction*, smith::Grid> grids[] = {{ui_.GridZAction, smith::Grid::kImpedance},
                                                    {ui_.GridYAction, smith::Grid::kAdmittance},
                                                    {ui_.GridZyAction, smith::Grid::kBoth}};
  for (const auto& [action, grid] : grids) {
    connect(action, &QAction::triggered, this, Guarded([this, grid] {
              grid_ = grid;
              smith_.SetGrid(grid);
            }));
  }
  connect(ui_.VswrCircleAction, &QAction::toggled, this,
          [this](bool on) { Guarded([this, on] { VswrCircleToggled(on); })(); });
  const std::pair<QAction*, Quantity> quantities[] = {
      {ui_.ReturnLossAction, Quantity::kReturnLoss},
      {ui_.VswrAction, Quantity::kVswr},
      {ui_.GammaMagnitudeAction, Quantity::kReflCoeff},
      {ui_.MismatchLossAction, Quantity::kMismatchLoss},
      {ui_.GainAction, Quantity::kGain},
      {ui_.GroupDelayAction, Quantity::kGroupDelay}};
  for (const auto& [action, quantity] : quantities) {
    connect(action, &QAction::triggered, this, Guarded([this, quantity] {
              quantity_ = quantity;
              plot_.SetQuantity(quantity);
              emit quantityChosen();
            }));
  }
  // Gain and group delay start disabled until a caller enables them for a sweep with
  // transmissions.
  EnableTransmissions(false);
}

double ViewChoices::VswrCircle() const {
  return ui_.VswrCircleAction->isChecked() ? vswr_limit_ : 0;
}

void ViewChoices::EnableTransmissions(bool on) {
  ui_.GainAction->setEnabled(on);
  ui_.GroupDelayAction->setEnabled(on);
}

void ViewChoices::VswrCircleToggled(bool on) {
  if (on) {
    bool ok = false;
    // The dialog offers the last limit used, starting at 2, within 1.01 to 100 and to two
    // decimals.
    const double limit = QInputDialog::getDouble(&window_, tr("VSWR Circle"), tr("&VSWR limit:"),
                                                 vswr_limit_, 1.01, 100, 2, &ok);
    if (!ok) {
      // Unchecking emits no toggled signal while blocked, so this method is not entered again;
      // nothing was applied to the views, so they keep what they showed.
      const QSignalBlocker blocker(ui_.VswrCircleAction);
      ui_.VswrCircleAction->setChecked(false);
      return;
    }
    vswr_limit_ = limit;
  }
  smith_.SetVswrCircle(on ? vswr_limit_ : 0);
  // The plot's limit is set to the same VSWR as the chart's circle, so both views show one
  // threshold.
  plot_.SetLimit(on ? std::optional(bands::Limit{bands::Limit::Kind::kVswr, vswr_limit_})
                    : std::nullopt);
}

}  // namespace koberlin::measurement
