#pragma once
// How a drawing of the run (the Smith chart, the frequency plot) goes into its file.

#include <functional>
#include <iosfwd>

#include "io/atomic_file.h"

namespace koberlin::cli {

// Lets `write` write the whole document to `file` through a stream, then puts the file in
// place. Throws io::StreamError naming the file when writing fails (the stream's, or a
// std::system_error from the drawing's own temporary file) or the file cannot be put in
// place; the file is then left as it was.
void WriteAndCommit(io::AtomicFile& file, const std::function<void(std::ostream&)>& write);

}  // namespace koberlin::cli
