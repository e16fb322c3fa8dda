#pragma once
// How a document written through a stream (a drawing, a table) goes into its file.

#include <functional>
#include <iosfwd>

#include "io/atomic_file.h"

namespace koberlin::io {

// Lets `write` write the whole document to `file` through a stream, then puts the file in
// place. Throws StreamError naming the file when writing fails (the stream's, or a
// std::system_error from the drawing's own temporary file) or the file cannot be put in
// place; the file is then left as it was.
void WriteAndCommit(AtomicFile& file, const std::function<void(std::ostream&)>& write);

}  // namespace koberlin::io
