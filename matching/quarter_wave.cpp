#include "matching/quarter_wave.h"

namespace koberlin::matching {
namespace {

LineLength LengthOf(Extended degrees) {
  return LineLength{Real6::Store(degrees / 360), Real6::Store(degrees)};
}

// `ratio` is the standing-wave ratio at a maximum, its reciprocal at a minimum.
QuarterWaveSolution At(TransformerPoint point, Extended degrees, Extended z0, Extended ratio) {
  return QuarterWaveSolution{point, LengthOf(degrees), Real6::Store(z0 * ratio),
                             Real6::Store(z0 * Sqrt(ratio))};
}

}  // namespace

std::vector<QuarterWaveSolution> DesignQuarterWave(TComplex gamma, TComplex z0) {
  const ExtendedScope scope;
  const Extended line = RealLineImpedance(z0).Load();
  const TComplex polar = MatchablePolarGamma(gamma);
  if (polar.Re.IsZero()) return {};
  const Extended rho = polar.Re.Load();
  const Extended angle = polar.Im.Load();
  const Extended maximum = (1 + rho) / (1 - rho);
  const Extended minimum = (1 - rho) / (1 + rho);

  if (angle == Extended{}) return {At(TransformerPoint::kLoad, Extended{}, line, maximum)};
  if (angle == Extended{180}) return {At(TransformerPoint::kLoad, Extended{}, line, minimum)};
  // Gamma turns clockwise by twice the distance: it is real and positive (a maximum) after
  // half its angle, and real and negative a quarter wavelength on.
  const Extended to_maximum = angle > Extended{} ? angle / 2 : angle / 2 + 180;
  const Extended to_minimum = angle / 2 + 90;
  const QuarterWaveSolution at_maximum =
      At(TransformerPoint::kVoltageMaximum, to_maximum, line, maximum);
  const QuarterWaveSolution at_minimum =
      At(TransformerPoint::kVoltageMinimum, to_minimum, line, minimum);
  if (to_maximum < to_minimum) return {at_maximum, at_minimum};
  return {at_minimum, at_maximum};
}

}  // namespace koberlin::matching
