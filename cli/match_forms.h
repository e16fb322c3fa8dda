#pragma once
// Typed entries with their matching networks (--match): each entry as its form writes it
// without them, then its networks, stubs and transformers (cli/match_records.h). The
// labelled blocks add aligned tables; CSV and JSON Lines repeat the entry's row once per
// solution, its numbers first and the solution's after them, so that the entry's columns
// read as they do without --match.

#include <memory>

#include "cli/entry_form.h"
#include "cli/match_records.h"

namespace koberlin::cli {

std::unique_ptr<EntryForm> MakeMatchBlockForm(bool extras, EntryMatcher matcher);
std::unique_ptr<EntryForm> MakeMatchCsvForm(TCalcMode mode, EntryMatcher matcher);
std::unique_ptr<EntryForm> MakeMatchJsonForm(TCalcMode mode, EntryMatcher matcher);

}  // namespace koberlin::cli
