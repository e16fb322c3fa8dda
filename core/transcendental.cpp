#include "core/transcendental.h"

#include <atomic>

namespace koberlin::inline KOBERLIN_ARITHMETIC {
namespace {

std::atomic<std::uint64_t> evaluations{0};

}  // namespace

namespace transcendental_detail {

bool IsExactZero(Transcendental f, Extended x) {
  switch (f) {
    case Transcendental::kSin:
    case Transcendental::kAtan:
      return x == Extended{};
    case Transcendental::kLn:
      return x == 1;
    case Transcendental::kExp:
    case Transcendental::kCos:
      break;
  }
  return false;
}

void CountEvaluation() {
  evaluations.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace transcendental_detail

std::uint64_t CorrectlyRoundedEvaluations() {
  return evaluations.load(std::memory_order_relaxed);
}

}  // namespace koberlin::inline KOBERLIN_ARITHMETIC
