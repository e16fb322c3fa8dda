#pragma once
// One conversion per entry, each from empty quantity boxes, written as a labelled block
// for a person or as a tab-separated row for a script.

#include <string>

#include "cli/exit_status.h"
#include "cli/options.h"
#include "io/streams.h"
#include "run/result.h"

namespace koberlin::cli {

// The tab-separated field names and a newline, in the order AppendTsv writes the fields.
std::string TsvHeader(bool extras);

// Append a result to `out`. In the tab-separated form a tab, carriage return, newline, NUL
// or backslash inside a text is escaped (\t, \r, \n, \0, \\) so that every row keeps its
// fields. With `extras` the mismatch loss and reflected power come before the error.
void AppendTsv(const run::Result& result, bool extras, std::string& out);
void AppendBlock(const run::Result& result, bool extras, std::string& out);

// Converts every entry (the values, or the lines of `in`) and writes the results to
// `out`; messages go to `err`: an entry's error in the labelled form (after its block),
// a warning for a Z0 text that holds no number, and the reason a stream failed. Returns
// the exit status. A failed stream ends the run at once.
int RunBatch(const Options& options, io::Input& in, io::Output& out, io::Output& err);

}  // namespace koberlin::cli
