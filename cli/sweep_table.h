#pragma once
// The sweep as an aligned table for a person, or as tab-separated rows for a script
// (--tsv). Every quantity is written, the extras too.

#include <memory>

#include "cli/sweep_form.h"

namespace koberlin::cli {

// Per file, a heading line (after a "==> FILE <==" line when there are several files),
// then a line per sample; a text longer than its column pushes the rest of its line along
// rather than being cut.
std::unique_ptr<SweepForm> MakeTableForm(bool several_files);

// One line of field names for the run (frequency_hz, port, the quantities' fields and
// error, led by file with several files), then a row per sample.
std::unique_ptr<SweepForm> MakeTsvForm(bool several_files);

}  // namespace koberlin::cli
