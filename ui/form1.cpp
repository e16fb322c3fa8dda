#include "ui/form1.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLayout>

#include "ui/about.h"
#include "ui/application.h"
#include "ui/forms.h"
#include "ui/guarded.h"
#include "ui/line_edit_slots.h"
#include "ui/measurement_launcher.h"
#include "ui/pictures/pictures.h"
#include "ui/quickhlp.h"
#include "ui/radio_arrow_keys.h"
#include "ui/whole_text_tooltip.h"
#include "ui_form1.h"

namespace koberlin {

TForm1::TForm1(QWidget* parent) : QMainWindow(parent), ui_(std::make_unique<Ui::TForm1>()) {
  ui_->setupUi(this);
  setFont(FormFont(13));
  ui_->CalculateBtn->setIcon(ButtonGlyph(QStringLiteral("calculator")));
  ui_->ClearBtn->setIcon(ButtonGlyph(QStringLiteral("eraser")));
  for (QLineEdit* edit : EditBoxes()) ShowWholeTextInToolTip(edit);
  CycleWithArrowKeys({ui_->ReflectionCoefficientRadioButton, ui_->ReturnLossRadioButton,
                      ui_->VSWRRadioButton, ui_->ImpedanceRadioButton});
  // The controls sit at fixed positions: the window is the client area and the menu.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  adjustSize();
  CentreOnScreen(this);

  connect(qApp, &QApplication::focusChanged, this,
          Guarded([this] { ShowWhichButtonEnterPresses(); }));
  connect(ui_->CalculateBtn, &QPushButton::clicked, this, Guarded([this] { CalculateBtnClick(); }));
  connect(ui_->ClearBtn, &QPushButton::clicked, this, Guarded([this] { ClearBtnClick(); }));
  connect(ui_->OpenMeasurement1, &QAction::triggered, this,
          Guarded([this] { OpenMeasurement1Click(); }));
  connect(ui_->Exit1, &QAction::triggered, this, Guarded([this] { Exit1Click(); }));
  connect(ui_->About1, &QAction::triggered, this, Guarded([this] { About1Click(); }));
  connect(ui_->QuickHelp1, &QAction::triggered, this, Guarded([this] { QuickHelp1Click(); }));
}

TForm1::~TForm1() = default;

void TForm1::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    ui_->CalculateBtn->click();
    return;
  }
  QMainWindow::keyPressEvent(event);
}

void TForm1::ShowWhichButtonEnterPresses() {
  QWidget* focus = QApplication::focusWidget();
  if (!focus || focus->window() != this) return;
  // A button with the focus draws itself as the default one when it gets it and forgets
  // that when it loses it; a main window, unlike a dialog, gives that look back to
  // nobody. Calculate has it whenever Enter would press it.
  const bool other_button = qobject_cast<QPushButton*>(focus) && focus != ui_->CalculateBtn;
  ui_->CalculateBtn->setDefault(!other_button);
}

void TForm1::CalculateBtnClick() {
  LineEditSlots edits = Edits();
  Calculate(CheckedMode(), edits, values_);
}

void TForm1::ClearBtnClick() {
  LineEditSlots edits = Edits();
  Clear(edits);
}

void TForm1::OpenMeasurement1Click() {
  const QStringList files = ChooseMeasurementFiles(this);
  if (!files.isEmpty()) OpenMeasurement(files);
}

void TForm1::Exit1Click() {
  close();
}

void TForm1::About1Click() {
  AboutBox->exec();
}

void TForm1::QuickHelp1Click() {
  QuickHelpDlg->exec();
}

std::optional<TCalcMode> TForm1::CheckedMode() const {
  if (ui_->ReflectionCoefficientRadioButton->isChecked()) return cmReflCoeff;
  if (ui_->ReturnLossRadioButton->isChecked()) return cmReturnLoss;
  if (ui_->VSWRRadioButton->isChecked()) return cmVSWR;
  if (ui_->ImpedanceRadioButton->isChecked()) return cmImpedance;
  return std::nullopt;
}

std::array<QLineEdit*, 5> TForm1::EditBoxes() const {
  return {ui_->ReflCoeffEdit, ui_->RLEdit, ui_->VSWREdit, ui_->ImpedanceEdit, ui_->Z0Edit};
}

LineEditSlots TForm1::Edits() const {
  return LineEditSlots(EditBoxes());
}

}  // namespace koberlin
