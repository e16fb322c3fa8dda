#pragma once
// The measurement window's way of handing a sample to the calculator window without
// touching its code: its controls are found by their object names (ui/form1.ui).

#include <QString>

class QWidget;

namespace koberlin::measurement {

// Selects "Reflection Coefficient", puts `gamma` in its box and `z0` in the Z0 box, shows
// and raises the calculator and presses Calculate, as a user typing them would. Throws
// std::runtime_error naming a control that `calculator` does not have, before changing
// anything.
void OpenInCalculator(QWidget* calculator, const QString& gamma, const QString& z0);

}  // namespace koberlin::measurement
