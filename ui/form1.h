#pragma once
// The calculator's main window. Its buttons hand the work to the calculation flow
// (calc/calculate.h) with the edit boxes as the flow's texts; nothing here computes.
// Every handler runs guarded (guarded.h), so an error of any kind ends in the error box.
// The Help menu opens the dialogs, made the first time it does (forms.h).

#include <QMainWindow>
#include <array>
#include <memory>
#include <optional>

#include "calc/calculate.h"

namespace Ui {
class TForm1;
}

class QLineEdit;

namespace koberlin {

class LineEditSlots;

class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

 protected:
  // A main window has no default button of its own. Enter that no focused button took
  // (edit boxes and radio buttons pass it on) presses Calculate.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // Calculate looks like the default button unless another button has the focus, as in
  // a dialog: the look says which button Enter presses.
  void ShowWhichButtonEnterPresses();

  void CalculateBtnClick();
  void ClearBtnClick();
  void OpenMeasurement1Click();
  void Exit1Click();
  void About1Click();
  void QuickHelp1Click();

  // The first checked radio button, in the order ReflectionCoefficient, ReturnLoss,
  // VSWR, Impedance.
  std::optional<TCalcMode> CheckedMode() const;
  // The five edit boxes, in the order of the flow's Slot.
  std::array<QLineEdit*, 5> EditBoxes() const;
  LineEditSlots Edits() const;

  std::unique_ptr<Ui::TForm1> ui_;
  CalcValues values_;
};

}  // namespace koberlin
