#pragma once
// A sweep's failed samples, reflections and transmissions alike, as the window reports
// them once the file is read: how many, and the first as the converter names it.

#include <cstddef>
#include <string>

#include "sweep/sweep.h"

namespace koberlin::sweep {

struct SweepFailures {
  std::size_t count = 0;
  // Of the first in the file's order, a row's ports before its transmissions.
  std::size_t line = 0;
  std::string what;  // "port 1: Floating point overflow.", "S21: ..."
};

SweepFailures FailuresOf(const Sweep& sweep);

}  // namespace koberlin::sweep
