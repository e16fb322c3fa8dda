#include "matching/l_network.h"

#include <algorithm>
#include <cstdint>

#include "core/reflection.h"

namespace koberlin::matching {
namespace {

// 2 pi, correctly rounded to the extended significand.
constexpr Extended kTwoPi = Extended::FromSignificand(0xC90FDAA22168C235, -61);

struct XComplex {
  Extended re;
  Extended im;
};

XComplex Loaded(TComplex z) {
  return {z.Re.Load(), z.Im.Load()};
}

XComplex Reciprocal(XComplex z) {
  const Extended norm = z.re * z.re + z.im * z.im;
  return {z.re / norm, -z.im / norm};
}

// Both ends of the network as impedances and admittances, and the sizes below which an
// element's reactance or susceptance is the rounding of a difference rather than a part:
// 2^-40 of the terms it came from, finer than a stored value of them resolves.
struct Problem {
  XComplex load;
  XComplex z0;
  XComplex y_load;
  XComplex y0;
  Extended omega;
  Extended no_reactance;
  Extended no_susceptance;
};

constexpr Extended kNegligible = Extended::FromSignificand(1, -40);

Problem Pose(TComplex load, TComplex z0, Real6 frequency) {
  Problem p;
  p.load = Loaded(load);
  p.z0 = Loaded(z0);
  p.y_load = Reciprocal(p.load);
  p.y0 = Reciprocal(p.z0);
  p.omega = kTwoPi * frequency.Load();
  p.no_reactance = (Abs(p.load.re) + Abs(p.load.im) + Abs(p.z0.re) + Abs(p.z0.im)) * kNegligible;
  p.no_susceptance =
      (Abs(p.y_load.re) + Abs(p.y_load.im) + Abs(p.y0.re) + Abs(p.y0.im)) * kNegligible;
  return p;
}

Element SeriesElement(Extended reactance, Extended omega) {
  if (reactance > 0) return {Part::kInductor, Real6::Store(reactance / omega)};
  return {Part::kCapacitor, Real6::Store(Extended(-1) / (omega * reactance))};
}

Element ShuntElement(Extended susceptance, Extended omega) {
  if (susceptance > 0) return {Part::kCapacitor, Real6::Store(susceptance / omega)};
  return {Part::kInductor, Real6::Store(Extended(-1) / (omega * susceptance))};
}

// One solution from the series element's reactance x, the shunt element's susceptance b,
// and the node between them: its imaginary part and its resistance or conductance.
LNetwork Solution(const Problem& p, Topology topology, Extended x, Extended b, Extended node,
                  Extended node_real) {
  LNetwork n;
  n.topology = topology;
  if (Abs(x) > p.no_reactance) {
    n.series_reactance = Real6::Store(x);
    n.series = SeriesElement(x, p.omega);
  }
  if (Abs(b) > p.no_susceptance) {
    n.shunt_susceptance = Real6::Store(b);
    n.shunt = ShuntElement(b, p.omega);
  }
  n.loaded_q = Real6::Store(Abs(node) / node_real);
  return n;
}

// The node's imaginary parts that put `real` on the circle where the other element can
// finish the match: real (limit - real) must be 0 or more; both roots, or one where it is
// 0, as it is for a load on the circle's edge to within the rounding of its terms.
int Roots(Extended real, Extended limit, Extended roots[2]) {
  const Extended d = real * (limit - real);
  if (Abs(d) <= real * limit * kNegligible) {
    roots[0] = 0;
    return 1;
  }
  if (d < 0) return 0;
  roots[0] = Sqrt(d);
  roots[1] = -roots[0];
  return 2;
}

void AddSeriesFirst(const Problem& p, std::vector<LNetwork>& out) {
  // Z1 = load + jX; Re(1/Z1) = G0 puts Z1's reactance X at +-sqrt(R (1/G0 - R)).
  Extended roots[2];
  const int count = Roots(p.load.re, Extended(1) / p.y0.re, roots);
  for (int i = 0; i < count; ++i) {
    const Extended x = roots[i];
    const Extended b = p.y0.im + x / (p.load.re * p.load.re + x * x);
    out.push_back(Solution(p, Topology::kSeriesFirst, x - p.load.im, b, x, p.load.re));
  }
}

void AddShuntFirst(const Problem& p, std::vector<LNetwork>& out) {
  // Y1 = 1/load + jB; Re(1/Y1) = R0 puts Y1's susceptance B at +-sqrt(G (1/R0 - G)).
  Extended roots[2];
  const int count = Roots(p.y_load.re, Extended(1) / p.z0.re, roots);
  for (int i = 0; i < count; ++i) {
    const Extended b = roots[i];
    const Extended x = p.z0.im + b / (p.y_load.re * p.y_load.re + b * b);
    out.push_back(Solution(p, Topology::kShuntFirst, x, b - p.y_load.im, b, p.y_load.re));
  }
}

}  // namespace

std::vector<LNetwork> DesignLNetworks(TComplex load, TComplex z0, Real6 frequency) {
  const ExtendedScope scope;
  if (frequency.Load() <= 0) throw MatchRefused("the frequency must be above 0 Hz");
  if (z0.Re.Load() <= 0) throw MatchRefused("Z0 has no resistance (R <= 0): nothing matches to it");
  if (load.Re.Load() <= 0) {
    throw MatchRefused("the load has no resistance (R <= 0): no lossless network matches it");
  }
  if (CAbs(ZToGamma(load, z0)).Load() >= 1) {
    throw MatchRefused(
        "the load reflects all it takes (|Gamma| >= 1): no lossless network matches it");
  }
  const Problem p = Pose(load, z0, frequency);
  std::vector<LNetwork> networks;
  AddSeriesFirst(p, networks);
  AddShuntFirst(p, networks);
  const auto none = [](const Element& e) { return e.part == Part::kNone; };
  // A network with no element at all: the load is Z0 already.
  for (const LNetwork& n : networks) {
    if (none(n.series) && none(n.shunt)) return {};
  }
  // A lone series part (R = R0) or a lone shunt part (G = G0) is one network that both
  // topologies find: it is kept where it sits next to the load.
  const auto lone_series = [&](const LNetwork& n) { return none(n.shunt); };
  const auto lone_shunt = [&](const LNetwork& n) { return none(n.series); };
  std::vector<LNetwork> kept;
  for (const LNetwork& n : networks) {
    const bool duplicate = (n.topology == Topology::kShuntFirst && lone_series(n)) ||
                           (n.topology == Topology::kSeriesFirst && lone_shunt(n));
    const bool twin_found = std::any_of(networks.begin(), networks.end(), [&](const LNetwork& o) {
      return o.topology != n.topology && (lone_series(n) ? lone_series(o) : lone_shunt(o));
    });
    if (!(duplicate && twin_found)) kept.push_back(n);
  }
  return kept;
}

namespace {

Extended Reactance(Element e, Extended omega) {
  switch (e.part) {
    case Part::kInductor:
      return omega * e.value.Load();
    case Part::kCapacitor:
      return Extended(-1) / (omega * e.value.Load());
    case Part::kNone:
      break;
  }
  return 0;
}

Extended Susceptance(Element e, Extended omega) {
  switch (e.part) {
    case Part::kCapacitor:
      return omega * e.value.Load();
    case Part::kInductor:
      return Extended(-1) / (omega * e.value.Load());
    case Part::kNone:
      break;
  }
  return 0;
}

// `z` with the susceptance `b` across it. A short shunts whatever is across it, and has no
// admittance to take the reciprocal of.
XComplex Shunted(XComplex z, Extended b) {
  if (z.re == Extended{} && z.im == Extended{}) return z;
  XComplex y = Reciprocal(z);
  y.im = y.im + b;
  return Reciprocal(y);
}

}  // namespace

TComplex InputImpedance(Topology topology, Element series, Element shunt, TComplex load,
                        Real6 frequency) {
  const ExtendedScope scope;
  const Extended omega = kTwoPi * frequency.Load();
  const Extended x = Reactance(series, omega);
  const Extended b = Susceptance(shunt, omega);
  XComplex z = Loaded(load);
  if (topology == Topology::kSeriesFirst) {
    z.im = z.im + x;
    z = Shunted(z, b);
  } else {
    z = Shunted(z, b);
    z.im = z.im + x;
  }
  return {Real6::Store(z.re), Real6::Store(z.im)};
}

}  // namespace koberlin::matching
