#pragma once
// A file written whole: the bytes go to a temporary file beside the destination, which is
// renamed over the destination only once it is complete. A write that is not committed, or
// a signal that ends the process, removes the temporary file and leaves an existing
// destination exactly as it was; no reader ever sees half a file.

#include <string>

namespace koberlin::io {

class AtomicFile {
 public:
  // Creates the temporary file in the destination's folder (beside the file a symbolic
  // link points to, or the file a dangling one names; a loop of links is refused), so that
  // the rename cannot cross file systems, and arranges for every signal that ends the
  // process to remove it (where the signal has its default action). A destination that
  // exists and is not
  // a regular file (a device, a FIFO) is opened and written directly instead. `name` is
  // what messages call the file. Throws StreamError naming it.
  AtomicFile(const std::string& path, std::string name);
  // Removes the temporary file unless Commit succeeded.
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // Where the bytes go until Commit.
  int fd() const { return fd_; }
  const std::string& name() const { return name_; }

  // Flushes the file to the disk, closes it and renames it over the destination, with
  // the destination's permissions if it existed. Throws StreamError naming it.
  void Commit();

 private:
  std::string name_;
  std::string destination_;
  std::string temporary_;
  int fd_ = -1;
  int slot_ = -1;  // where the signal handlers find temporary_
};

}  // namespace koberlin::io
