#pragma once
// The mismatch uncertainty (--uncertainty-with) through the converter: each typed entry
// against the other port's entry, or one one-port file against another frequency by
// frequency, both streamed as they are read.

#include "cli/options.h"
#include "io/streams.h"

namespace koberlin::cli {

// With typed entries (the values, or the lines of `in`), each is run through the flow in
// options.mode with options.z0, as is options.uncertainty_with once, and the figures of
// the two reflections are written; a gamma or z entry carries its phase, a return loss or
// VSWR its magnitude only. With a file, its reflection and that of the file
// options.uncertainty_with are taken at every frequency, which the two must share row by
// row, as must their reference; a file of more than one port, another reference or another
// frequency is reported as "FILE:LINE: message" after the rows before it, and ends the
// run. Messages and exit statuses as the batch and Touchstone runs give them.
int RunUncertainty(const Options& options, io::Input& in, io::Output& out, io::Output& err);

}  // namespace koberlin::cli
