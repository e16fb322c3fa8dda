#pragma once
// One conversion per entry, each from empty quantity boxes, written in the form the
// options ask for (cli/entry_form.h).

#include <string>

#include "cli/exit_status.h"
#include "cli/options.h"
#include "io/streams.h"

namespace koberlin::cli {

// Converts every entry (the values, or the lines of `in`) and writes the results to
// `out`; messages go to `err`: an entry's error in the labelled form (after its block),
// a warning for a Z0 text that holds no number, and the reason a stream failed. Returns
// the exit status. A failed stream ends the run at once.
int RunBatch(const Options& options, io::Input& in, io::Output& out, io::Output& err);

}  // namespace koberlin::cli
