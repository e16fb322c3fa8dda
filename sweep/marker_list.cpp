/*
 * Keeps markers in placement order and remembers the active one only by its letter, so Active
 * finds it again on each call.
 */
#include "sweep/marker_list.h"

#include <algorithm>

namespace koberlin::sweep {

char MarkerList::Place(const SampleRef& at) {
  // The next letter follows the count: with three markers the fourth is 'D'. At the cap the oldest
  // is dropped and its letter reused, so letters never go past 'A' + kMaxMarkers - 1.
  char letter = static_cast<char>('A' + markers_.size());
  if (markers_.size() == kMaxMarkers) {
    letter = markers_.front().letter;
    markers_.erase(markers_.begin());
  }
  markers_.push_back({letter, at});
  active_ = letter;
  return letter;
}

bool MarkerList::Move(char letter, const SampleRef& at) {
  const auto found = std::ranges::find(markers_, letter, &Marker::letter);
  if (found == markers_.end()) return false;
  found->at = at;
  active_ = letter;
  return true;
}

bool MarkerList::Activate(char letter) {
  if (std::ranges::find(markers_, letter, &Marker::letter) == markers_.end()) return false;
  active_ = letter;
  return true;
}

const Marker* MarkerList::Active() const {
  const auto found = std::ranges::find(markers_, active_, &Marker::letter);
  return found == markers_.end() ? nullptr : &*found;
}

}  // namespace koberlin::sweep
