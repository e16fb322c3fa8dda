#include "matching/entry_match.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "core/float_error.h"
#include "matching/l_network.h"

namespace koberlin::matching {
namespace {

// Stubs and transformers on a line of `z0` for reflection `gamma`, their lengths also in
// metres. Throws what the library throws, and FloatingPointError from the metres.
void AddLines(TComplex gamma, TComplex z0, Real6 frequency, Real6 velocity_factor,
              EntryMatch& match) {
  const auto metres = [&](Real6 wavelengths) {
    return Metres(wavelengths, frequency, velocity_factor);
  };
  for (const StubSolution& s : DesignShuntStubs(gamma, z0)) {
    match.stubs.push_back({s, metres(s.distance.wavelengths), metres(s.open_stub.wavelengths),
                           metres(s.short_stub.wavelengths)});
  }
  const Real6 quarter = Real6::FromDouble(0.25);
  for (const QuarterWaveSolution& t : DesignQuarterWave(gamma, z0)) {
    match.transformers.push_back({t, metres(t.distance.wavelengths), metres(quarter)});
  }
}

// The flow gives a reflection too near 1 the impedance BigValue (core/complex.h): a network
// designed for that would match 1e12 ohms, not the load.
constexpr const char* kStandInLoad =
    "the impedance reads as the stand-in 1e12 ohms of a load too near an open: no network "
    "matches it";

}  // namespace

EntryMatcher::EntryMatcher(TCalcMode mode, double frequency_hz, Series series,
                           double velocity_factor)
    : mode_(mode),
      frequency_hz_(frequency_hz),
      series_(series),
      velocity_factor_(velocity_factor) {}

std::string UnmatchedLoad(const CalcValues& values, const std::string& error, TCalcMode mode) {
  if (!error.empty()) return error;
  if (mode != cmImpedance && values.Impedance == TComplex{BigValue, Real6{}}) {
    return kStandInLoad;
  }
  return "";
}

EntryMatch EntryMatcher::Match(const CalcValues& v, const std::string& error) const {
  EntryMatch match;
  match.refusal = UnmatchedLoad(v, error, mode_);
  if (match.refused()) return match;
  try {
    match.frequency = Real6::FromDouble(frequency_hz_);
    const std::vector<LNetwork> networks = DesignLNetworks(v.Impedance, v.Z0, match.frequency);
    // The entry's own reflection decides too: a lossless load typed as |Gamma| = 1 may
    // leave an impedance whose resistance rounds to just above 0.
    MatchablePolarGamma(v.ReflCoeff);
    // A load at Z0 needs nothing, neither a network nor a line.
    if (networks.empty()) return match;
    match.networks = WithStandardParts(networks, series_, v.Impedance, v.Z0, match.frequency);
  } catch (const std::invalid_argument& e) {  // MatchRefused among them
    match.refusal = e.what();
    return match;
  } catch (const FloatingPointError& e) {
    match.refusal = ShownMessage(e);
    return match;
  }
  try {
    AddLines(v.ReflCoeff, v.Z0, match.frequency, Real6::FromDouble(velocity_factor_), match);
  } catch (const std::invalid_argument& e) {
    match.line_refusal = e.what();
    match.stubs.clear();
    match.transformers.clear();
  } catch (const FloatingPointError& e) {
    match.line_refusal = ShownMessage(e);
    match.stubs.clear();
    match.transformers.clear();
  }
  return match;
}

std::string_view SeriesName(Series series) {
  switch (series) {
    case Series::kE12:
      return "E12";
    case Series::kE24:
      return "E24";
    case Series::kE48:
      return "E48";
    case Series::kE96:
      break;
  }
  return "E96";
}

}  // namespace koberlin::matching
