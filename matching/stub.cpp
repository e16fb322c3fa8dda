#include "matching/stub.h"

#include <utility>

#include "core/transcendental.h"

namespace koberlin::matching {
namespace {

// A length of `degrees(atan x in degrees)` electrical degrees, `atan_x` the approximation
// of atan x; `degrees` is monotone but for one wrap by half a wavelength, and where the
// two ends of the approximation's bound fall either side of it the arctangent is worked
// out exactly.
template <typename Degrees>
LineLength LengthThroughAtan(Extended x, Extended atan_x, Degrees degrees) {
  const auto store = [&](int divisor) {
    return StoreApproximation(Transcendental::kAtan, x, atan_x, [&](Extended radians) {
      return Real6::Store(degrees(radians / DegToRad) / divisor);
    });
  };
  return LineLength{store(360), store(1)};
}

// Half a wavelength is 180 electrical degrees; the admittance repeats after it.
Extended WithinHalfWave(Extended degrees) {
  return degrees < Extended{} ? degrees + 180 : degrees;
}

}  // namespace

std::vector<StubSolution> DesignShuntStubs(TComplex gamma, TComplex z0) {
  const ExtendedScope scope;
  RealLineImpedance(z0);  // the stubs' lengths do not depend on it, only on gamma
  const TComplex polar = MatchablePolarGamma(gamma);
  if (polar.Re.IsZero()) return {};
  const Extended rho = polar.Re.Load();
  const Extended angle = polar.Im.Load();

  // Where the normalised admittance is 1 ± jb, gamma lies on the circle of conductance 1:
  // at the angles ±(90° + alpha), alpha = atan(rho/s), s = sqrt(1 − rho²), with
  // b = 2 rho/s. Moving towards the source turns gamma clockwise by twice the distance.
  const Extended s = Sqrt(1 - rho * rho);
  const Extended alpha_tan = rho / s;
  const Extended beta_tan = alpha_tan * 2;
  const Extended alpha = Approximate(Transcendental::kAtan, alpha_tan);
  const Extended beta = Approximate(Transcendental::kAtan, beta_tan);

  // Clockwise onto +(90° + alpha): y = 1 − jb there, so the stub adds +jb: an open stub
  // of atan b, a shorted one a quarter wave longer.
  StubSolution first;
  first.distance = LengthThroughAtan(
      alpha_tan, alpha, [&](Extended a) { return WithinHalfWave((angle - 90 - a) / 2); });
  first.open_stub = LengthThroughAtan(beta_tan, beta, [](Extended b) { return b; });
  first.short_stub = LengthThroughAtan(beta_tan, beta, [](Extended b) { return 90 + b; });

  // Onto −(90° + alpha): y = 1 + jb, and the stub takes jb away.
  StubSolution second;
  second.distance = LengthThroughAtan(
      alpha_tan, alpha, [&](Extended a) { return WithinHalfWave((angle + 90 + a) / 2); });
  second.open_stub = LengthThroughAtan(beta_tan, beta, [](Extended b) { return 180 - b; });
  second.short_stub = LengthThroughAtan(beta_tan, beta, [](Extended b) { return 90 - b; });

  if (second.distance.wavelengths.Load() < first.distance.wavelengths.Load()) {
    std::swap(first, second);
  }
  return {first, second};
}

}  // namespace koberlin::matching
