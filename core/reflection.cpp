#include "core/reflection.h"

#include <cmath>

#include "core/float_error.h"

namespace koberlin {
namespace {

// ln 10 from the same natural logarithm as every other logarithm here.
long double Ln10() {
  return logl(10.0L);
}

// e^y is finite and non-zero only for |y| below 16384 ln 2.
constexpr long double kExpLimit = 16384.0L * 0.693147180559945309417232121458176568L;

}  // namespace

Real6 Log10(Real6 x) {
  if (x.Load() <= LogFloorThreshold) return Real6::Store(-20.0L);
  return Real6::Store(logl(x.Load()) / Ln10());
}

Real6 Pow10(Real6 x) {
  const long double y = x.Load() * Ln10();
  if (std::fabs(y) >= kExpLimit) {
    // The exact result of a large negative power stores as 0 anyway.
    if (y < 0.0L) return Real6{};
    throw FloatingPointError(FloatingPointError::Kind::InvalidOperation);
  }
  return Real6::Store(expl(y));
}

TComplex GammaToZ(TComplex g, TComplex z0) {
  const long double a = g.Re, b = g.Im;
  const long double one_minus_a = 1.0L - a;
  // D is never stored: the guard and both quotients use the same extended value.
  const long double d = one_minus_a * one_minus_a + b * b;
  if (d < NearZero) return TComplex{BigValue, Real6{}};
  TComplex w;
  w.Re = Real6::Store(((1.0L - a * a) - b * b) / d);
  w.Im = Real6::Store((2.0L * b) / d);
  return CMul(w, z0);
}

TComplex ZToGamma(TComplex z, TComplex z0) {
  const TComplex zn = CDiv(z, z0);
  const TComplex zp = CAdd(zn, COne);
  if (CAbs(zp).Load() < NearZero) return TComplex{BigValue, Real6{}};
  return CDiv(CSub(zn, COne), zp);
}

TComplex GammaToVSWR(TComplex g) {
  const TComplex polar = RectToPolar(g);
  const long double m = polar.Re;
  const Real6 t = Real6::Store(1.0L - m);
  if (t.Load() < NearZero) return TComplex{BigValue, polar.Im};
  return TComplex{Real6::Store((1.0L + m) / t.Load()), polar.Im};
}

TComplex VSWRToGamma(TComplex v) {
  const long double s = v.Re;
  Real6 r;
  if (s > 1.0L) r = Real6::Store((s - 1.0L) / (s + 1.0L));
  return PolarToRect(TComplex{r, v.Im});
}

}  // namespace koberlin
