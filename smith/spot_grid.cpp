#include "smith/spot_grid.h"

#include <cmath>

namespace koberlin::smith {

SpotGrid::Claim SpotGrid::ClaimAt(ChartPoint at, bool on_rim_instead) {
  // Every drawn position lies within the drawing, so the cell numbers are small
  // non-negative integers and two of them make one key.
  const auto cell_of = [this](double v) {
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(std::floor(v / cell_)));
  };
  const std::uint64_t key = cell_of(at.x) << 32U | cell_of(at.y);
  const auto [it, inserted] = index_.try_emplace(key, spots_.size());
  if (!inserted) {
    Spot& spot = spots_[it->second];
    ++spot.more;
    return {spot, false};
  }
  spots_.push_back(Spot{at, on_rim_instead, {}});
  return {spots_.back(), true};
}

}  // namespace koberlin::smith
