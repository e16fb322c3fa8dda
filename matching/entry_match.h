#pragma once
// A load's matching at one frequency: what the matching library designs for the load a
// run leaves (its L-networks with standard parts, its stubs and transformers), or why
// nothing was designed. The converter's --match and the measurement window's matching
// panel write what these records hold.

#include <string>
#include <string_view>
#include <vector>

#include "matching/e_series.h"
#include "matching/quarter_wave.h"
#include "matching/stub.h"

namespace koberlin::matching {

struct StubMatch {
  StubSolution solution;
  Real6 distance_m;
  Real6 open_m;
  Real6 short_m;
};

struct TransformerMatch {
  QuarterWaveSolution solution;
  Real6 distance_m;
  Real6 length_m;  // of the quarter wavelength of line
};

struct EntryMatch {
  Real6 frequency;  // hertz, as stored and used
  std::string
      refusal;  // why nothing was designed: the entry's error or the library's; "" if designed
  std::vector<StandardNetwork> networks;  // ranked; none for a load at Z0
  std::string line_refusal;  // why no stubs and transformers (a complex Z0); "" otherwise
  std::vector<StubMatch> stubs;
  std::vector<TransformerMatch> transformers;

  bool refused() const { return !refusal.empty(); }
  bool matched_already() const { return !refused() && networks.empty(); }
};

// What a match is asked for, read once for many loads.
class EntryMatcher {
 public:
  // `mode`: the entries' mode, which tells a typed impedance from the calculator's
  // stand-in for an unbounded one.
  EntryMatcher(TCalcMode mode, double frequency_hz, Series series, double velocity_factor);

  // The matching of the load that a run of the flow left in `values` (its impedance,
  // reflection coefficient and Z0); a run that failed with `error` is refused with it, and
  // so is a load whose impedance is only the stand-in BigValue. Never throws (beyond
  // allocation): what cannot be designed is in `refusal` or `line_refusal`.
  EntryMatch Match(const CalcValues& values, const std::string& error) const;

  Series series() const { return series_; }

 private:
  TCalcMode mode_;
  double frequency_hz_;
  Series series_;
  double velocity_factor_;
};

// Why no network is designed for the load that a run left in `values`, before any design
// is tried: the run's own `error`, or an impedance that is only the stand-in BigValue of a load too
// near an open (`mode`, the entry's, tells it from a typed 1e12 ohms). "" where a design
// may go on.
std::string UnmatchedLoad(const CalcValues& values, const std::string& error, TCalcMode mode);

// "E24".
std::string_view SeriesName(Series series);

}  // namespace koberlin::matching
