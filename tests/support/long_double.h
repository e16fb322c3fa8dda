#pragma once
// Tests state many values as long double literals (0x1p-40L, 1e12L) and check against the
// C library's long double routines. These convert between them and Extended exactly for
// every value both can hold, whatever the backend and whatever the platform's long double
// (the x87 format, or a 113-bit one as on ARM64, which holds every Extended value);
// anything finer is rounded to nearest.

#include <cmath>
#include <cstdint>

#include "core/extended.h"

namespace koberlin::test {

inline Extended X(long double x) {
  ExtendedParts parts;
  parts.negative = std::signbit(x);
  if (std::isnan(x)) {
    parts.kind = ExtendedParts::Kind::kNaN;
  } else if (std::isinf(x)) {
    parts.kind = ExtendedParts::Kind::kInfinity;
  } else if (x != 0.0L) {
    int exponent = 0;
    const long double mantissa = std::frexp(std::fabs(x), &exponent);  // in [0.5, 1)
    long double scaled = std::nearbyint(std::ldexp(mantissa, 64));
    if (scaled == std::ldexp(1.0L, 64)) {  // rounded up into the next binade
      scaled = std::ldexp(1.0L, 63);
      ++exponent;
    }
    parts.kind = ExtendedParts::Kind::kFinite;
    parts.significand = static_cast<std::uint64_t>(scaled);
    parts.exponent = exponent - 1;
  }
  return Extended::Pack(parts);
}

inline long double L(Extended x) {
  const ExtendedParts parts = x.Unpack();
  long double magnitude = 0.0L;
  switch (parts.kind) {
    case ExtendedParts::Kind::kZero:
      break;
    case ExtendedParts::Kind::kFinite:
      magnitude = std::ldexp(static_cast<long double>(parts.significand), parts.exponent - 63);
      break;
    case ExtendedParts::Kind::kInfinity:
      magnitude = HUGE_VALL;
      break;
    case ExtendedParts::Kind::kNaN:
      return NAN;
  }
  return parts.negative ? -magnitude : magnitude;
}

}  // namespace koberlin::test
