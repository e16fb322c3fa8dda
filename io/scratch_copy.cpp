#include "io/scratch_copy.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "io/block_size.h"

namespace koberlin::io {
namespace {

// TMPDIR, as users set it for scratch files, else /tmp.
std::string ScratchFolder() {
  const char* const folder = std::getenv("TMPDIR");
  return folder != nullptr && *folder != '\0' ? folder : "/tmp";
}

[[noreturn]] void Fail(const std::string& what, int error) {
  throw StreamError(what + ": " + std::strerror(error));
}

}  // namespace

ScratchCopy::ScratchCopy(Input& in, const std::string& name) : name_(name) {
  std::string path = ScratchFolder() + "/koberlin-input-XXXXXX";
  fd_ = mkostemp(path.data(), O_CLOEXEC);
  if (fd_ < 0) Fail("cannot keep a copy of " + name_ + " in " + ScratchFolder(), errno);
  unlink(path.c_str());
  FdOutput copy(fd_, "the copy of " + name_);
  std::vector<char> block(kBlockSize);
  try {
    while (const std::size_t n = in.Read(block.data(), block.size())) {
      copy.Write({block.data(), n});
    }
    Rewind();
  } catch (...) {
    close(fd_);
    throw;
  }
}

ScratchCopy::~ScratchCopy() {
  if (fd_ >= 0) close(fd_);
}

void ScratchCopy::Rewind() const {
  if (lseek(fd_, 0, SEEK_SET) < 0) Fail("cannot read the copy of " + name_, errno);
}

}  // namespace koberlin::io
