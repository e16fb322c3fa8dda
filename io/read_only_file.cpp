#include "io/read_only_file.h"

#include <fcntl.h>
#include <unistd.h>

namespace koberlin::io {

ReadOnlyFile::ReadOnlyFile(const std::string& path)
    : fd_(open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}

ReadOnlyFile::~ReadOnlyFile() {
  if (fd_ >= 0) close(fd_);
}

}  // namespace koberlin::io
