#pragma once
// A file opened for reading by name, closed when done with.

#include <string>

namespace koberlin::io {

class ReadOnlyFile {
 public:
  // On failure fd() is below 0 and errno says why.
  explicit ReadOnlyFile(const std::string& path);
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
  ~ReadOnlyFile();
  int fd() const { return fd_; }

 private:
  int fd_;
};

}  // namespace koberlin::io
