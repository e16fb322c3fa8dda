#include "core/real6.h"

#include <cmath>

namespace koberlin::inline KOBERLIN_ARITHMETIC {

Real6 Real6::FromDouble(double x) {
  ExtendedParts parts;
  parts.negative = std::signbit(x);
  if (std::isnan(x)) {
    parts.kind = ExtendedParts::Kind::kNaN;
  } else if (std::isinf(x)) {
    parts.kind = ExtendedParts::Kind::kInfinity;
  } else if (x != 0) {
    parts.kind = ExtendedParts::Kind::kFinite;
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(x), &exponent);  // in [0.5, 1)
    // The 53 bits of a double fit the 64 of the significand exactly.
    parts.significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    parts.exponent = exponent - 1;
  }
  return StoreParts(parts);
}

void Real6::FailToStore(FloatingPointError::Kind kind) {
  throw FloatingPointError(kind);
}

}  // namespace koberlin::inline KOBERLIN_ARITHMETIC
