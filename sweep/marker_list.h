#pragma once
// The measurement window's markers: lettered A, B, ... in the order they are placed, at
// most kMaxMarkers. Placing one more replaces the oldest, whose letter the new one takes,
// so that a user clicking on never meets a refusal and the letters stay few.

#include <cstddef>
#include <span>
#include <vector>

#include "sweep/sample_ref.h"

namespace koberlin::sweep {

class MarkerList {
 public:
  static constexpr std::size_t kMaxMarkers = 8;

  // Places a marker at `at` and makes it the active one; returns its letter.
  char Place(const SampleRef& at);
  // Moves the marker `letter` to `at` and makes it the active one; false if there is none.
  bool Move(char letter, const SampleRef& at);
  // Makes the marker `letter` the active one; false if there is none.
  bool Activate(char letter);
  // The active marker; nullptr when there is none.
  const Marker* Active() const;

  // Oldest first.
  std::span<const Marker> markers() const { return markers_; }
  // The marker last placed or moved; 0 when there is none.
  char active() const { return active_; }

 private:
  std::vector<Marker> markers_;
  char active_ = 0;
};

}  // namespace koberlin::sweep
