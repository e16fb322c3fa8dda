#pragma once
// A stream kept whole in a file without a name, for a reader that must go through it
// twice where the stream can be read only once (a pipe, a terminal). The file lies in
// TMPDIR, else /tmp; unlinked at once, it goes when closed, even after a crash.

#include <string>

#include "io/streams.h"

namespace koberlin::io {

class ScratchCopy {
 public:
  // Copies `in` to its end. `name` is what messages call the stream. Throws StreamError
  // when `in` cannot be read or the copy cannot be made.
  ScratchCopy(Input& in, const std::string& name);
  ScratchCopy(const ScratchCopy&) = delete;
  ScratchCopy& operator=(const ScratchCopy&) = delete;
  ~ScratchCopy();

  // The copy, for reading from its start; Rewind before each further reading.
  int fd() const { return fd_; }
  void Rewind() const;

 private:
  std::string name_;
  int fd_ = -1;
};

}  // namespace koberlin::io
