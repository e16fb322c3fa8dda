#pragma once
// The quarter-wave transformer: a quarter wavelength of line of impedance sqrt(Z0 R)
// turns a real impedance R into Z0. It sits at the load when the load is real, otherwise
// at a point along the line where the impedance is real: at a voltage maximum, where it
// is Z0 × VSWR, or at a voltage minimum, where it is Z0 ÷ VSWR.

#include <vector>

#include "core/complex.h"
#include "matching/line.h"

namespace koberlin::matching {

enum class TransformerPoint { kLoad, kVoltageMaximum, kVoltageMinimum };

struct QuarterWaveSolution {
  TransformerPoint point;
  LineLength distance;  // from the load towards the source, below half a wavelength
  Real6 resistance;     // the real impedance seen there, ohms
  Real6 impedance;      // the transformer line's, ohms
};

// For a load of reflection coefficient `gamma` on a line of `z0`: none when the stored
// |gamma| is 0; one at the load when gamma's stored angle is 0 or 180 degrees (the
// calculator's own test for a real value); otherwise the voltage maximum and minimum,
// nearest the load first. Each value is stored once from its own formula. Throws
// std::invalid_argument as RealLineImpedance and MatchablePolarGamma (line.h) do.
std::vector<QuarterWaveSolution> DesignQuarterWave(TComplex gamma, TComplex z0);

}  // namespace koberlin::matching
