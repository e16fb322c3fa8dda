#include "core/complex.h"

#include <cmath>

#include "core/extended_math.h"

namespace koberlin {
namespace {

long double SquaredModulus(TComplex z) {
  const long double re = z.Re, im = z.Im;
  return re * re + im * im;
}

}  // namespace

std::int8_t SignOf(Real6 x) {
  return x.Load() < 0.0L ? -1 : 1;
}

bool IsNegative(Real6 x) {
  return x.Load() < 0.0L;
}

Real6 CAbs(TComplex z) {
  return Real6::Store(sqrtl(SquaredModulus(z)));
}

TComplex CMul(TComplex a, TComplex b) {
  const long double ar = a.Re, ai = a.Im, br = b.Re, bi = b.Im;
  TComplex r;
  r.Re = Real6::Store(ar * br - ai * bi);
  r.Im = Real6::Store(ar * bi + ai * br);
  return r;
}

TComplex CDiv(TComplex a, TComplex b) {
  // The guard looks at the stored modulus, so it is rounded before the comparison.
  if (CAbs(b).Load() < NearZero) return TComplex{BigValue, Real6{}};
  const long double ar = a.Re, ai = a.Im, br = b.Re, bi = b.Im;
  const long double d = SquaredModulus(b);
  TComplex r;
  r.Re = Real6::Store((ar * br + ai * bi) / d);
  r.Im = Real6::Store((ai * br - ar * bi) / d);
  return r;
}

TComplex CAdd(TComplex a, TComplex b) {
  TComplex r;
  r.Re = Real6::Store(a.Re.Load() + b.Re.Load());
  r.Im = Real6::Store(a.Im.Load() + b.Im.Load());
  return r;
}

TComplex CSub(TComplex a, TComplex b) {
  TComplex r;
  r.Re = Real6::Store(a.Re.Load() - b.Re.Load());
  r.Im = Real6::Store(a.Im.Load() - b.Im.Load());
  return r;
}

TComplex RectToPolar(TComplex z) {
  const long double re = z.Re, im = z.Im;
  long double angle = 0.0L;
  if (std::fabs(im) < NearZero) {
    angle = IsNegative(z.Re) ? 180.0L : 0.0L;
  } else if (std::fabs(re) < NearZero) {
    angle = 90.0L * SignOf(z.Im);
  } else {
    // A division by the constant, not a multiplication by its reciprocal: the two differ
    // in the last bits.
    const long double degrees = atanl(im / re) / DegToRad;
    const long double quadrant = 180.0L * SignOf(z.Im) * (IsNegative(z.Re) ? 1 : 0);
    angle = degrees + quadrant;
  }
  TComplex r;
  r.Re = CAbs(z);
  r.Im = Real6::Store(angle);
  return r;
}

TComplex PolarToRect(TComplex p) {
  const long double radians = p.Im.Load() * DegToRad;
  const long double magnitude = p.Re;
  TComplex r;
  r.Re = Real6::Store(magnitude * CheckedCos(radians));
  r.Im = Real6::Store(magnitude * CheckedSin(radians));
  return r;
}

}  // namespace koberlin
