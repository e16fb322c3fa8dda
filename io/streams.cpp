#include "io/streams.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace koberlin::io {
namespace {

[[noreturn]] void Fail(const char* action, const std::string& name, int error) {
  throw StreamError(std::string(action) + name + ": " + std::strerror(error));
}

}  // namespace

std::size_t FdInput::Read(char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t n = read(fd_, buffer, size);
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno != EINTR) Fail("cannot read ", name_, errno);
  }
}

std::size_t PolledInput::Read(char* buffer, std::size_t size) {
  for (;;) {
    pollfd wanted{fd_, POLLIN, 0};
    const int ready = poll(&wanted, 1, kPollSliceMs);
    if (ready < 0 && errno != EINTR) Fail("cannot read ", name_, errno);
    if (ready == 0) between_();
    if (ready <= 0) continue;
    // Ready also means the end (the writer gone) or an error, which the read reports.
    const ssize_t n = read(fd_, buffer, size);
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno != EAGAIN && errno != EINTR) Fail("cannot read ", name_, errno);
  }
}

void FdOutput::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail("cannot write to ", name_, errno);
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

int StandardStream(int fd) {
  if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) return fd;
  // open() takes the lowest free number, which is this one as long as the lower standard
  // streams are settled first.
  const int held = open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
  if (held != fd && held >= 0) close(held);
  return -1;
}

}  // namespace koberlin::io
