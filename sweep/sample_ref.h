#pragma once
// Where a sample of the measurement window's sweeps is: the views, the markers and the
// tables name samples this way.

#include <cstddef>

namespace koberlin::sweep {

struct SampleRef {
  std::size_t sweep = 0;      // in the window's list of open files
  bool transmission = false;  // of Sweep::transmissions, else of Sweep::reflections
  std::size_t trace = 0;      // in that list
  std::size_t sample = 0;     // the frequency's index

  friend bool operator==(const SampleRef&, const SampleRef&) = default;
};

// A marker: a letter (A, B, ...) on a sample, shown on every view.
struct Marker {
  char letter = 'A';
  SampleRef at;
};

}  // namespace koberlin::sweep
