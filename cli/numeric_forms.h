#pragma once
// Runs written as numbers for tools: CSV (--csv), with a header row, or JSON Lines
// (--json), one object per entry or per frequency and port. Each number is a stored value
// in its shortest exact decimal (text/shortest_decimal.h), the columns those of
// run/numeric_columns.h; a failed run's numbers are empty (CSV) or null (JSON) and its
// error is in the row. Errors are not said again on standard error, as with --tsv.

#include <memory>

#include "cli/entry_form.h"
#include "cli/sweep_form.h"

namespace koberlin::cli {

// entry, the numbers, error. The entry is the text of its own box, the one of `mode`, as
// in the other forms: a line too long to keep leaves it empty.
std::unique_ptr<EntryForm> MakeCsvEntryForm(TCalcMode mode);
std::unique_ptr<EntryForm> MakeJsonEntryForm(TCalcMode mode);

// [file,] frequency_hz, port, the numbers, error. With `transmission`, a transmission's
// row (port "21" for S21; an object with "to" and "from") holds gain_db, phase_deg and
// group_delay_s, which CSV gives their own columns before error.
std::unique_ptr<SweepForm> MakeCsvSweepForm(bool several_files, bool transmission);
std::unique_ptr<SweepForm> MakeJsonSweepForm(bool several_files);

}  // namespace koberlin::cli
