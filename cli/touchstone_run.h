#pragma once
// Touchstone files through the converter: one result per frequency and port, streamed
// as it is read.

#include "cli/options.h"
#include "io/streams.h"

namespace koberlin::cli {

// Converts every file of options.touchstone_files in turn ("-" reads `in`). With --tsv:
// a line of field names, then one line per frequency and port with the fields
// frequency_hz, port, reflection_coefficient, impedance, return_loss, vswr,
// mismatch_loss, reflected_power and error, led by a file field when there are several
// files. Otherwise an aligned table per file. A malformed file is reported on `err` as
// "koberlin-cli: FILE:LINE: message" after the rows before the fault, and so is a file
// that cannot be read; the next file follows. Returns kStatusOk; kStatusEntryFailed if a
// file was malformed or an entry raised an error; kStatusStreamFailed if a file could not
// be read, or at once if `out` could not be written. With --match, each port's sweep is
// written as seen through the network designed at the file's sample nearest the frequency
// (cli/sweep_match.h), which is said on `err` before the file's rows; a port whose design
// was refused is left out, with kStatusEntryFailed.
int RunTouchstone(const Options& options, io::Input& in, io::Output& out, io::Output& err);

}  // namespace koberlin::cli
