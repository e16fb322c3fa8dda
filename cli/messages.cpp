#include "cli/messages.h"

#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <string>

namespace koberlin::cli {

void MessageOutput::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(STDERR_FILENO, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

void WriteMessage(io::Output& err, std::string_view message) {
  std::string line = "koberlin-cli: ";
  line.append(message).append(1, '\n');
  err.Write(line);
}

}  // namespace koberlin::cli
