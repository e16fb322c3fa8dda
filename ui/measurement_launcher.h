#pragma once
// The calculator's way into the measurement window, which lives in a module of its own
// (ui/measurement/module.cpp) loaded the first time it is asked for: the calculator's
// start-up pays neither for its code nor for Qt Charts. The window is made once and kept
// until the forms end (forms.h).

#include <QStringList>

class QMainWindow;
class QWidget;

namespace koberlin {

// Makes the measurement window; `calculator` is the window Tools, Calculator raises.
using MeasurementMaker = QMainWindow* (*)(QWidget* calculator, const QString& title);

// The module's maker, as it exports it.
inline constexpr char kMeasurementMakerSymbol[] = "koberlin_make_measurement_window";

// Shows the measurement window, made on first use, and opens `files` in it. Throws
// std::runtime_error naming the module and the reason if it cannot be loaded.
void OpenMeasurement(const QStringList& files = {});

// The network files the user picks in an open dialog, Touchstone files offered first;
// none when the dialog is cancelled.
QStringList ChooseMeasurementFiles(QWidget* parent);

// At start-up: the calculator, or with `files` (the command line's) the measurement
// window reading them; the calculator after all should that window fail to open.
void ShowFirstWindow(const QStringList& files);

// The maker to use instead of loading the module: for a program that links the window.
void SetMeasurementMaker(MeasurementMaker maker);

// Files dropped on `window` open in the measurement window.
void OpenDroppedFilesAsMeasurements(QWidget* window);

// Deletes the measurement window, if made; the forms' end calls it.
void DeleteMeasurementWindow();

}  // namespace koberlin
