#pragma once
// The single shunt stub: a length of line from the load to the point where the real part
// of the admittance equals 1/Z0, and there a stub across the line, open or shorted at its
// far end, that cancels the susceptance. Every load inside the unit circle has two such
// points in each half wavelength.

#include <vector>

#include "core/complex.h"
#include "matching/line.h"

namespace koberlin::matching {

struct StubSolution {
  LineLength distance;    // from the load towards the source, below half a wavelength
  LineLength open_stub;   // the stub's length with its far end open
  LineLength short_stub;  // the same with it shorted: a quarter wavelength apart
};

// The two solutions for a load of reflection coefficient `gamma` on a line of `z0`,
// nearest the load first; none when the stored |gamma| is 0, which is matched already.
// Lengths lie in [0, 0.5] wavelengths; each is stored once from its own formula, through
// the calculator's arctangent. Throws std::invalid_argument as RealLineImpedance and
// MatchablePolarGamma (line.h) do.
std::vector<StubSolution> DesignShuntStubs(TComplex gamma, TComplex z0);

}  // namespace koberlin::matching
