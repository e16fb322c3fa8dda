#include "core/extended_math.h"

#include <cmath>

#include "core/float_error.h"

namespace koberlin {
namespace {

constexpr long double kTrigLimit = 0x1p63L;

void RefuseHugeAngle(long double radians) {
  if (!(std::fabs(radians) < kTrigLimit))
    throw FloatingPointError(FloatingPointError::Kind::InvalidOperation);
}

}  // namespace

long double CheckedSin(long double radians) {
  RefuseHugeAngle(radians);
  return sinl(radians);
}

long double CheckedCos(long double radians) {
  RefuseHugeAngle(radians);
  return cosl(radians);
}

}  // namespace koberlin
