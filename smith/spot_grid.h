#pragma once
// One drawn point per spot of the chart: points that would land on top of one another
// share the first one's marker, which counts them. The number of spots is bounded by the
// chart's area, whatever the number of points.

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "smith/chart_layout.h"

namespace koberlin::smith {

struct Spot {
  ChartPoint at;           // where the first point of the spot lies
  bool on_rim_instead;     // that point has |Γ| > 1
  std::string title;       // its tooltip, already escaped for XML
  std::size_t more = 0;    // later points that fell on this spot
  double more_low_hz = 0;  // their lowest and highest frequencies, for traces
  double more_high_hz = 0;
};

class SpotGrid {
 public:
  // Spots are squares of `cell` units on a side.
  explicit SpotGrid(double cell) : cell_(cell) {}

  // The spot of `at`, and whether it was new: a new spot still needs its title filled
  // in; an old one has already counted the point in `more`. The reference is valid
  // until the next call.
  struct Claim {
    Spot& spot;
    bool is_new;
  };
  Claim ClaimAt(ChartPoint at, bool on_rim_instead);

  const std::vector<Spot>& spots() const { return spots_; }

 private:
  double cell_;
  std::unordered_map<std::uint64_t, std::size_t> index_;  // cell -> spot
  std::vector<Spot> spots_;                               // in the order they were claimed
};

}  // namespace koberlin::smith
