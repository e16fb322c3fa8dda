// The measurement window as a module the calculator loads on first use
// (ui/measurement_launcher.h): its one entry point makes the window.

#include <QMainWindow>

#include "ui/application.h"
#include "ui/measurement/measurement_window.h"
#include "ui/measurement_launcher.h"

extern "C" Q_DECL_EXPORT QMainWindow* koberlin_make_measurement_window(QWidget* calculator,
                                                                       const QString& title) {
  // This module holds its own copy of the program's shared state: the error box's caption.
  koberlin::SetApplicationTitle(title);
  return new koberlin::measurement::MeasurementWindow(calculator);
}

// The type the launcher casts the symbol to.
static_assert(
    std::is_same_v<decltype(&koberlin_make_measurement_window), koberlin::MeasurementMaker>);
