#pragma once
// Touchstone files through the converter: one result per frequency and port, streamed
// as it is read.

#include <iosfwd>

#include "cli/options.h"

namespace koberlin::cli {

// Converts every file of options.touchstone_files in turn ("-" reads `in`). With --tsv:
// a header line, then one line per frequency and port with the fields frequency_hz, port,
// reflection_coefficient, impedance, return_loss, vswr, mismatch_loss, reflected_power
// and error, led by a file field when there are several files. Otherwise an aligned
// table per file. A file that cannot be read or is malformed is reported on `err` as
// "koberlin-cli: FILE:LINE: message" after the rows before the fault, and the next file
// follows. Returns 0, or 1 if any file or any entry failed.
int RunTouchstone(const Options& options, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace koberlin::cli
