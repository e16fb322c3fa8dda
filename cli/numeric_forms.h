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

// entry, the numbers, error.
std::unique_ptr<EntryForm> MakeCsvEntryForm();
std::unique_ptr<EntryForm> MakeJsonEntryForm();

// [file,] frequency_hz, port, the numbers, error.
std::unique_ptr<SweepForm> MakeCsvSweepForm(bool several_files);
std::unique_ptr<SweepForm> MakeJsonSweepForm(bool several_files);

}  // namespace koberlin::cli
