#include "core/complex.h"

#include "core/float_error.h"
#include "core/transcendental.h"

namespace koberlin::inline KOBERLIN_ARITHMETIC {
namespace {

Extended SquaredModulus(TComplex z) {
  const Extended re = z.Re.Load(), im = z.Im.Load();
  return re * re + im * im;
}

Real6 StoredModulus(Extended squared_modulus) {
  return Real6::Store(Sqrt(squared_modulus));
}

// The sine and cosine take arguments below 2^63 in magnitude, as the x87 does.
constexpr Extended kTrigLimit = Extended::FromSignificand(1, 63);

}  // namespace

std::int8_t SignOf(Real6 x) {
  return x.Load() < 0 ? -1 : 1;
}

bool IsNegative(Real6 x) {
  return x.Load() < 0;
}

Real6 CAbs(TComplex z) {
  return StoredModulus(SquaredModulus(z));
}

TComplex CMul(TComplex a, TComplex b) {
  const Extended ar = a.Re.Load(), ai = a.Im.Load(), br = b.Re.Load(), bi = b.Im.Load();
  TComplex r;
  r.Re = Real6::Store(ar * br - ai * bi);
  r.Im = Real6::Store(ar * bi + ai * br);
  return r;
}

TComplex CDiv(TComplex a, TComplex b) {
  // The guard looks at the stored modulus, so it is rounded before the comparison; the
  // quotients divide by the same squared modulus, worked out once for both.
  const Extended d = SquaredModulus(b);
  if (StoredModulus(d).Load() < NearZero) return TComplex{BigValue, Real6{}};
  const Extended ar = a.Re.Load(), ai = a.Im.Load(), br = b.Re.Load(), bi = b.Im.Load();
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
  const Extended re = z.Re.Load(), im = z.Im.Load();
  TComplex r;
  r.Re = CAbs(z);
  if (Abs(im) < NearZero) {
    r.Im = Real6::Store(IsNegative(z.Re) ? 180 : 0);
  } else if (Abs(re) < NearZero) {
    r.Im = Real6::Store(90 * SignOf(z.Im));
  } else {
    // A division by the constant, not a multiplication by its reciprocal: the two differ
    // in the last bits.
    const Extended quadrant = 180 * SignOf(z.Im) * (IsNegative(z.Re) ? 1 : 0);
    r.Im = StoreThrough(Transcendental::kAtan, im / re, [&](Extended radians) {
      return Real6::Store(radians / DegToRad + quadrant);
    });
  }
  return r;
}

TComplex PolarToRect(TComplex p) {
  const Extended radians = p.Im.Load() * DegToRad;
  if (!(Abs(radians) < kTrigLimit)) {
    throw FloatingPointError(FloatingPointError::Kind::InvalidOperation);
  }
  const Extended magnitude = p.Re.Load();
  const auto times_magnitude = [&](Extended factor) { return Real6::Store(magnitude * factor); };
  Extended sine;
  Extended cosine;
  ApproximateSineAndCosine(radians, sine, cosine);
  TComplex r;
  r.Re = StoreApproximation(Transcendental::kCos, radians, cosine, times_magnitude);
  r.Im = StoreApproximation(Transcendental::kSin, radians, sine, times_magnitude);
  return r;
}

}  // namespace koberlin::inline KOBERLIN_ARITHMETIC
