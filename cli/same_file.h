#pragma once
// A run must not write over what it reads: the chart renamed over a Touchstone file, or
// standard output appending to the very file standard input reads, would destroy the
// input or feed the run its own output.

#include "cli/options.h"

namespace koberlin::cli {

// Throws UsageError, naming both, when a file an option writes (the chart, the plot) or
// standard output (a regular file) is the same file (device and inode) as an input the run
// will read: a file any option names as read (Options::files: a Touchstone file, the other
// port's file), or standard input when entries or "-" come from it; when a file written is
// standard output or standard error; or when two files written are one file. Files that do
// not exist yet are no input of anything. Reads and writes nothing.
void RefuseOutputOverInput(const Options& options);

}  // namespace koberlin::cli
