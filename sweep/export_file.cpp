#include "sweep/export_file.h"

#include <optional>
#include <stdexcept>

#include "io/atomic_file.h"
#include "io/file_identity.h"
#include "io/stream_commit.h"
#include "text/excerpt.h"

namespace koberlin::sweep {

void WriteExport(const std::string& path, std::span<const Sweep> open,
                 const std::function<void(std::ostream&)>& write) {
  const std::string shown = "'" + Escaped(path) + "'";
  // A file that does not exist yet is none of them; a link to one of them is.
  if (const std::optional<io::FileIdentity> target = io::PathIdentity(path)) {
    for (const Sweep& sweep : open) {
      if (io::PathIdentity(sweep.file) == target) {
        throw std::runtime_error("cannot export to " + shown +
                                 ": it would replace the open file '" + Escaped(sweep.file) + "'");
      }
    }
  }
  io::AtomicFile file(path, shown);
  io::WriteAndCommit(file, write);
}

}  // namespace koberlin::sweep
