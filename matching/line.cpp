#include "matching/line.h"

namespace koberlin::matching {

Real6 RealLineImpedance(TComplex z0) {
  if (!z0.Im.IsZero()) {
    throw std::invalid_argument("Stubs and quarter-wave transformers need a real Z0");
  }
  if (!(z0.Re.Load() > Extended{})) throw std::invalid_argument("Z0 must be above 0 ohms");
  return z0.Re;
}

TComplex MatchablePolarGamma(TComplex gamma) {
  const ExtendedScope scope;
  const TComplex polar = RectToPolar(gamma);
  if (polar.Re.Load() >= Extended{1}) {
    throw std::invalid_argument("A load with |Gamma| of 1 or more cannot be matched");
  }
  return polar;
}

Real6 Metres(Real6 wavelengths, Real6 frequency, Real6 velocity_factor) {
  const ExtendedScope scope;
  if (!(frequency.Load() > Extended{})) {
    throw std::invalid_argument("The frequency must be above 0 Hz");
  }
  const Extended factor = velocity_factor.Load();
  if (!(factor > Extended{}) || factor > Extended{1}) {
    throw std::invalid_argument("The velocity factor must be above 0 and at most 1");
  }
  return Real6::Store(wavelengths.Load() * 299792458 * factor / frequency.Load());
}

}  // namespace koberlin::matching
