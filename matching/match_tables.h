#pragma once
// A load's matching as tables of texts, each with its heading row first: the converter
// aligns them under its labels, the window fills its tables with them, so both show the
// same words and values.

#include <string>
#include <vector>

#include "matching/entry_match.h"

namespace koberlin::matching {

using TextTable = std::vector<std::vector<std::string>>;

// The words beside the tables.
inline constexpr const char* kMatchedAlready = "the load is Z0: no network needed";
inline constexpr const char* kStubsCaption = "distance from the load, then the stub's length";
inline constexpr const char* kTransformersCaption =
    "a quarter wave of line where the impedance is real";
std::string NetworksCaption(Series series);  // "ranked by the return loss with E24 parts"

// The ranked L-networks: rank, the element next to the load, the exact parts, loaded Q,
// the parts of `series` and the return loss and VSWR they give (or their run's error).
TextTable NetworkTable(const EntryMatch& match, Series series);

// The shunt stubs: distance, open stub and short stub, each in wavelengths, degrees and
// metres. The heading names a length once, over its first cell.
TextTable StubTable(const EntryMatch& match);

// The quarter-wave transformers: where, distance, line impedance and length.
TextTable TransformerTable(const EntryMatch& match);

// A heading row of the tables above with a title over every column, for a grid that has
// no room for a title spanning three: a length's cells are titled by its name and their
// measure ("Distance (wl)", "Distance (degs)", "Distance (m)").
std::vector<std::string> ColumnTitles(const std::vector<std::string>& heading);

}  // namespace koberlin::matching
