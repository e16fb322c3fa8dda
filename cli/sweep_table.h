#pragma once
// The sweep as an aligned table for a person, or as tab-separated rows for a script
// (--tsv). Every quantity is written, the extras too.

#include <memory>

#include "cli/sweep_form.h"

namespace koberlin::cli {

// Per file, a heading line (after a "==> FILE <==" line when there are several files),
// then a line per sample; a text longer than its column pushes the rest of its line along
// rather than being cut. With `transmission` a second heading line names the columns of
// the transmission lines, which follow each frequency's reflections, their port column
// reading "21" and so on: gain, phase and group delay in the first three quantities'
// columns.
std::unique_ptr<SweepForm> MakeTableForm(bool several_files, bool transmission);

// One line of field names for the run (frequency_hz, port, the quantities' fields and
// error, led by file with several files), then a row per sample. With `transmission`
// the fields gain, phase and group_delay come before error: empty on a reflection's row,
// and the only ones filled after the port ("21") on a transmission's.
std::unique_ptr<SweepForm> MakeTsvForm(bool several_files, bool transmission);

}  // namespace koberlin::cli
