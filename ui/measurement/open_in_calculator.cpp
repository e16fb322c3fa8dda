/*
 * Drives the calculator window through its own controls, which are looked up by object name. All
 * four controls are found before any of them is changed, so a missing one throws and leaves the
 * calculator as it was.
 */
#include "ui/measurement/open_in_calculator.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <stdexcept>

namespace koberlin::measurement {
namespace {

template <typename T>
T* Find(QWidget* calculator, const char* name) {
  T* control = calculator->findChild<T*>(QString::fromLatin1(name));
  // The control's name is put in the message, so the error shows which control is missing.
  if (!control) throw std::runtime_error(std::string("The calculator has no control ") + name);
  return control;
}

}  // namespace

void OpenInCalculator(QWidget* calculator, const QString& gamma, const QString& z0) {
  if (!calculator) throw std::runtime_error("There is no calculator window.");
  auto* mode = Find<QRadioButton>(calculator, "ReflectionCoefficientRadioButton");
  auto* gamma_edit = Find<QLineEdit>(calculator, "ReflCoeffEdit");
  auto* z0_edit = Find<QLineEdit>(calculator, "Z0Edit");
  auto* calculate = Find<QPushButton>(calculator, "CalculateBtn");
  mode->setChecked(true);
  gamma_edit->setText(gamma);
  z0_edit->setText(z0);
  // Shown first, so that an error box of the calculation stands over it.
  calculator->show();
  calculator->raise();
  calculator->activateWindow();
  calculate->click();
}

}  // namespace koberlin::measurement
