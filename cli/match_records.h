#pragma once
// A typed entry's matching at one frequency (--match), as flat rows for tools, one per
// solution; the records themselves (matching/entry_match.h) are the window's too.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "matching/entry_match.h"

namespace koberlin::cli {

using matching::EntryMatch;
using matching::EntryMatcher;
using matching::SeriesName;
using matching::StubMatch;
using matching::TransformerMatch;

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
