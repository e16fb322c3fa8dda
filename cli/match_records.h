#pragma once
// A typed entry's matching at one frequency (--match): what the matching library designs
// for the load the entry's run leaves, gathered for the forms that write it
// (cli/match_forms.h), and the same as flat rows for tools, one per solution.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "matching/e_series.h"
#include "matching/quarter_wave.h"
#include "matching/stub.h"
#include "run/result.h"

namespace koberlin::cli {

struct StubMatch {
  matching::StubSolution solution;
  Real6 distance_m;
  Real6 open_m;
  Real6 short_m;
};

struct TransformerMatch {
  matching::QuarterWaveSolution solution;
  Real6 distance_m;
  Real6 length_m;  // of the quarter wavelength of line
};

struct EntryMatch {
  Real6 frequency;  // hertz, as stored and used
  std::string
      refusal;  // why nothing was designed: the entry's error or the library's; "" if designed
  std::vector<matching::StandardNetwork> networks;  // ranked; none for a load at Z0
  std::string line_refusal;  // why no stubs and transformers (a complex Z0); "" otherwise
  std::vector<StubMatch> stubs;
  std::vector<TransformerMatch> transformers;

  bool refused() const { return !refusal.empty(); }
  bool matched_already() const { return !refused() && networks.empty(); }
};

// The options of --match, read once for a run's entries.
class EntryMatcher {
 public:
  // `mode`: the entries' mode, which tells a typed impedance from the calculator's
  // stand-in for an unbounded one.
  EntryMatcher(TCalcMode mode, double frequency_hz, matching::Series series,
               double velocity_factor);

  // The matching of the load that `result` holds (its impedance, reflection coefficient
  // and Z0); a failed result is refused with its own error, and so is a load whose
  // impedance is only the stand-in BigValue. Never throws (beyond allocation): what cannot
  // be designed is in `refusal` or `line_refusal`.
  EntryMatch Match(const run::Result& result) const;

  matching::Series series() const { return series_; }

 private:
  TCalcMode mode_;
  double frequency_hz_;
  matching::Series series_;
  double velocity_factor_;
};

// "E24".
std::string_view SeriesName(matching::Series series);

// A cell of a row for tools: empty (CSV) or null (JSON), a text, a stored value, a count.
using MatchCell = std::variant<std::monostate, std::string_view, Real6, std::size_t>;

// The columns of a solution's row, after the entry's own and before the error.
inline constexpr std::array<std::string_view, 23> kMatchColumns{
    // what the row holds, its rank or index, and an L-network's parts (henries or farads)
    "solution", "number", "next_to_load", "series_part", "series_value", "shunt_part",
    "shunt_value", "series_reactance_ohms", "shunt_susceptance_s", "loaded_q",
    // the same network with standard parts, through the calculator's flow
    "standard_series_value", "standard_shunt_value", "standard_return_loss_db", "standard_vswr",
    // a stub's or a transformer's place and length, and the transformer's line
    "position", "distance_wl", "distance_deg", "distance_m", "length_wl", "length_deg", "length_m",
    "resistance_ohms", "line_impedance_ohms"};

struct MatchRow {
  std::array<MatchCell, kMatchColumns.size()> cells;
  std::string_view error;  // the row's; "" for none
};

// One row per solution of `match`: each ranked L-network, each stub open and shorted,
// each transformer; a single row with the reason for a refusal, one with solution
// "none" for a load at Z0 already, and one per stub and transformer kind with the reason
// for a complex Z0. The rows refer to `match`, which must outlive them.
std::vector<MatchRow> MatchRows(const EntryMatch& match);

}  // namespace koberlin::cli
