#include "core/reflection.h"

#include "core/float_error.h"
#include "core/transcendental.h"

namespace koberlin::inline KOBERLIN_ARITHMETIC {
namespace {

// ln 10 correctly rounded, the value the natural logarithm gives for exactly 10.
constexpr Extended kLn10 = Extended::FromSignificand(0x935D8DDDAAA8AC17, -62);
// 16384 ln 2 correctly rounded: e^y is finite and non-zero only for |y| below it.
constexpr Extended kExpLimit = Extended::FromSignificand(0xB17217F7D1CF79AC, -50);

}  // namespace

Real6 Log10(Real6 x) {
  if (x.Load() <= LogFloorThreshold) return Real6::Store(-20);
  return StoreThrough(Transcendental::kLn, x.Load(),
                      [](Extended ln) { return Real6::Store(ln / kLn10); });
}

Real6 Pow10(Real6 x) {
  const Extended y = x.Load() * kLn10;
  if (Abs(y) >= kExpLimit) {
    // The exact result of a large negative power stores as 0 anyway.
    if (y < 0) return Real6{};
    throw FloatingPointError(FloatingPointError::Kind::InvalidOperation);
  }
  return StoreThrough(Transcendental::kExp, y, [](Extended power) { return Real6::Store(power); });
}

Real6 DecibelsToMagnitude(Real6 db) {
  return Pow10(Real6::Store(db.Load() / 20));
}

TComplex GammaToZ(TComplex g, TComplex z0) {
  const Extended a = g.Re.Load(), b = g.Im.Load();
  const Extended one_minus_a = 1 - a;
  // D is never stored: the guard and both quotients use the same extended value.
  const Extended d = one_minus_a * one_minus_a + b * b;
  if (d < NearZero) return TComplex{BigValue, Real6{}};
  TComplex w;
  w.Re = Real6::Store(((1 - a * a) - b * b) / d);
  w.Im = Real6::Store((2 * b) / d);
  return CMul(w, z0);
}

TComplex ZToGamma(TComplex z, TComplex z0) {
  const TComplex zn = CDiv(z, z0);
  const TComplex zp = CAdd(zn, COne);
  if (CAbs(zp).Load() < NearZero) return TComplex{BigValue, Real6{}};
  return CDiv(CSub(zn, COne), zp);
}

TComplex GammaToVSWR(TComplex g) {
  return PolarGammaToVSWR(RectToPolar(g));
}

TComplex PolarGammaToVSWR(TComplex polar_gamma) {
  const Extended m = polar_gamma.Re.Load();
  const Real6 t = Real6::Store(1 - m);
  if (t.Load() < NearZero) return TComplex{BigValue, polar_gamma.Im};
  return TComplex{Real6::Store((1 + m) / t.Load()), polar_gamma.Im};
}

TComplex VSWRToGamma(TComplex v) {
  const Extended s = v.Re.Load();
  Real6 r;
  if (s > 1) r = Real6::Store((s - 1) / (s + 1));
  return PolarToRect(TComplex{r, v.Im});
}

}  // namespace koberlin::inline KOBERLIN_ARITHMETIC
