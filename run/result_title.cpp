#include "run/result_title.h"

namespace koberlin::run {

ResultTitle::ResultTitle(const Result& result, bool extras)
    : count_(extras ? kQuantityCount : kShownCount) {
  for (std::size_t q = 0; q < count_; ++q) lines_[q] = {kQuantities[q].label, result.texts[q]};
}

}  // namespace koberlin::run
