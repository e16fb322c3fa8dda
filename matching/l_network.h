#pragma once
// Matching networks: designs that make a load look like Z0 at one frequency. The match
// here makes the impedance seen through the network equal to Z0 itself, so that the
// calculator's reflection coefficient (Z - Z0)/(Z + Z0) (core/reflection.h) reads 0. With a
// complex Z0 that is Z0 and not its conjugate: the conjugate match, which draws the most
// power, would read as a mismatch here. Every value is worked out in extended precision
// and stored once, by the calculator's rule. No Qt, no I/O: the converter and the windows
// write what these records hold.

#include <stdexcept>
#include <vector>

#include "core/complex.h"

namespace koberlin::matching {

// Which element sits next to the load; the other one faces the source, where Z0 is seen.
enum class Topology { kSeriesFirst, kShuntFirst };

// kNone: the solution needs no element there (a plain wire in series, nothing in shunt).
enum class Part { kNone, kInductor, kCapacitor };

struct Element {
  Part part = Part::kNone;
  Real6 value;  // henries or farads, above 0; 0 for kNone

  friend bool operator==(const Element&, const Element&) = default;
};

struct LNetwork {
  Topology topology = Topology::kSeriesFirst;
  Element series;
  Element shunt;
  Real6 series_reactance;   // ohms at the design frequency
  Real6 shunt_susceptance;  // siemens at the design frequency
  // |X|/R at the node between the two elements, where the network's resonance sits; the
  // constant-Q contour of the Smith chart that the design crosses.
  Real6 loaded_q;
};

// A load or a reference that no lossless L network matches; what() is the user's message.
class MatchRefused : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// Every L network (series-first solutions before shunt-first, each pair with the positive
// root first) for `load` against `z0` at `frequency` (Hz): up to four, one per topology where
// the load lies on the circle that allows just one, none when the load is Z0 itself. An
// element below 2^-40 of the terms it comes from is no element (the inputs' stored digits
// do not resolve it), and a network of one part, which both topologies find, is listed
// once, under the topology that has that part next to the load.
// Throws MatchRefused for a frequency of 0 or less, a Z0 or a load with no resistance, or a
// load with |Gamma| >= 1; FloatingPointError where a value overflows its store.
std::vector<LNetwork> DesignLNetworks(TComplex load, TComplex z0, Real6 frequency);

// The impedance seen through the network's elements (their values, at `frequency`) with
// `load` behind them, worked out in extended precision and each part stored once. A short
// stays a short across the shunt part. Throws FloatingPointError where the cascade has no
// finite value.
TComplex InputImpedance(Topology topology, Element series, Element shunt, TComplex load,
                        Real6 frequency);

// A network as it is built: its parts, designed values or standard ones.
struct BuiltNetwork {
  Topology topology = Topology::kSeriesFirst;
  Element series;
  Element shunt;

  friend bool operator==(const BuiltNetwork&, const BuiltNetwork&) = default;
};

}  // namespace koberlin::matching
