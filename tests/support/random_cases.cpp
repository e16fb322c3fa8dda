#include "tests/support/random_cases.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace koberlin::test {

int RandomCases(int full) {
  const char* const percent = std::getenv("KOBERLIN_RANDOM_CASES_PERCENT");
  if (percent == nullptr || *percent == '\0') return full;
  const int share = std::stoi(percent);
  if (share < 1 || share > 100) {
    throw std::invalid_argument("KOBERLIN_RANDOM_CASES_PERCENT must be 1 to 100, not " +
                                std::string(percent));
  }
  const long long cases = static_cast<long long>(full) * share / 100;
  return cases < 1 ? 1 : static_cast<int>(cases);
}

}  // namespace koberlin::test
