#pragma once
// A result's texts as the tooltip lines of a drawn sample, labelled as in the window, in
// the converter's column order.

#include <array>
#include <cstddef>
#include <span>

#include "run/result.h"
#include "svg/title_line.h"

namespace koberlin::run {

// The lines of `result`, the extras with `extras`. The lines point into the result.
class ResultTitle {
 public:
  ResultTitle(const Result& result, bool extras);
  std::span<const svg::TitleLine> lines() const { return {lines_.data(), count_}; }

 private:
  std::array<svg::TitleLine, kQuantityCount> lines_;
  std::size_t count_;
};

}  // namespace koberlin::run
