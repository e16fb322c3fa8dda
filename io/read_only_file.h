#pragma once
// A file opened for reading by name, closed when done with.

#include <string>

namespace koberlin::io {

class ReadOnlyFile {
 public:
  // Whether the open may wait: a FIFO's waits for a writer, for ever if none comes. A
  // reader that must stay cancellable opens without waiting and reads through PolledInput
  // (streams.h), which waits for the data instead.
  enum class Waiting { kAllowed, kNever };

  // On failure fd() is below 0 and errno says why.
  explicit ReadOnlyFile(const std::string& path, Waiting waiting = Waiting::kAllowed);
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
  ~ReadOnlyFile();
  int fd() const { return fd_; }

 private:
  int fd_;
};

}  // namespace koberlin::io
