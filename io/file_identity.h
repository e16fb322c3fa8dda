#pragma once
// Which file a path or a stream is (device and inode), so that an output is never written
// over a file a program reads.

#include <sys/types.h>

#include <optional>
#include <string>

namespace koberlin::io {

struct FileIdentity {
  dev_t device;
  ino_t inode;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// The file `path` names, following links; none if it does not exist.
std::optional<FileIdentity> PathIdentity(const std::string& path);

// The regular file open on `fd`; none for a terminal or a pipe, which is the same "file"
// on both ends of many a sane run.
std::optional<FileIdentity> StreamIdentity(int fd);

}  // namespace koberlin::io
