#include "core/transcendental.h"

#include <atomic>

namespace koberlin::inline KOBERLIN_ARITHMETIC {
namespace {

std::atomic<std::uint64_t> evaluations{0};

}  // namespace

namespace transcendental_detail {

bool Enclose(Extended y, int units, Extended& low, Extended& high) {
  const ExtendedParts parts = y.Unpack();
  if (parts.kind != ExtendedParts::Kind::kFinite ||
      parts.exponent < kExtendedMinNormalExponent + 1) {
    return false;
  }
  // One unit of y's binade. Just below a power of two the units are half as large, so
  // the interval is then wider than needed, never narrower.
  const Extended unit = Extended::Pack(ExtendedParts{ExtendedParts::Kind::kFinite, false,
                                                     std::uint64_t{1} << 63, parts.exponent - 63});
  const Extended span = unit * units;
  low = y - span;
  high = y + span;
  return true;
}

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
