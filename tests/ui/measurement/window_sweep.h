#pragma once
// Files for the window's tests: written from a text, and read as the window reads them.

#include <QString>

#include "sweep/sweep.h"

namespace koberlin::measurement {

// `text` written to `folder`/`name`; its path.
QString WriteFile(const QString& folder, const QString& name, const QString& text);

// The file read through as the window reads it (sweep_loader.h); ends the test if it is
// not read whole.
sweep::Sweep LoadWhole(const QString& path);

}  // namespace koberlin::measurement
