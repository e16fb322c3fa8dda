#include "io/read_only_file.h"

#include <fcntl.h>
#include <unistd.h>

namespace koberlin::io {

ReadOnlyFile::ReadOnlyFile(const std::string& path, Waiting waiting)
    : fd_(open(path.c_str(),
               O_RDONLY | O_CLOEXEC | (waiting == Waiting::kNever ? O_NONBLOCK : 0))) {}

ReadOnlyFile::~ReadOnlyFile() {
  if (fd_ >= 0) close(fd_);
}

}  // namespace koberlin::io
