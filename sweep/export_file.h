#pragma once
// How the measurement window's exports reach their files: whole or not at all (a temporary
// beside the file, renamed over it once complete), and never over a file the window has
// open, whose sweep would be lost with it.

#include <functional>
#include <iosfwd>
#include <span>
#include <string>

#include "sweep/sweep.h"

namespace koberlin::sweep {

// Lets `write` write the whole file through a stream and puts it in place of `path`.
// Throws std::runtime_error, with a message for the user, when `path` is one of the files
// of `open` or the file cannot be written; `path` is then left as it was.
void WriteExport(const std::string& path, std::span<const Sweep> open,
                 const std::function<void(std::ostream&)>& write);

}  // namespace koberlin::sweep
