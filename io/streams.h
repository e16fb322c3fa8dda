#pragma once
// Byte streams and files, for every program that reads or writes them: the streams here,
// their lines (line_reader.h), files replaced whole (atomic_file.h) and the block size of
// every read and write (block_size.h). Nothing here knows numbers, Qt or a program's name:
// messages name a stream or file as the caller shows it.
//
// The streams read and write file descriptors directly, so that every failure shows where
// it happens, with the system's reason, and no output waits in a library buffer where a
// late failure could pass unnoticed.

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace koberlin::io {

// A stream that cannot be read or written; what() is the one-line reason, such as
// "cannot write to standard output: No space left on device".
class StreamError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Input {
 public:
  virtual ~Input() = default;
  // Reads up to `size` bytes into `buffer` and returns how many; 0 only at the end.
  // Throws StreamError when the stream cannot be read.
  virtual std::size_t Read(char* buffer, std::size_t size) = 0;
};

class Output {
 public:
  virtual ~Output() = default;
  // Writes all of `bytes` or throws StreamError.
  virtual void Write(std::string_view bytes) = 0;
};

// `name` is what messages call the stream ("standard input").
class FdInput final : public Input {
 public:
  FdInput(int fd, std::string name) : fd_(fd), name_(std::move(name)) {}
  std::size_t Read(char* buffer, std::size_t size) override;

 private:
  int fd_;
  std::string name_;
};

// The input of a file opened without waiting (ReadOnlyFile::Waiting::kNever): each read
// waits for data by poll, in slices of kPollSliceMs, and calls `between` after each slice
// that brought none; `between` may throw to give up. A FIFO without a writer, or whose
// writer is slow, is read as it comes, and the reader can still be stopped; a regular file
// reads as with FdInput.
class PolledInput final : public Input {
 public:
  static constexpr int kPollSliceMs = 50;

  PolledInput(int fd, std::string name, std::function<void()> between)
      : fd_(fd), name_(std::move(name)), between_(std::move(between)) {}
  std::size_t Read(char* buffer, std::size_t size) override;

 private:
  int fd_;
  std::string name_;
  std::function<void()> between_;
};

class FdOutput final : public Output {
 public:
  FdOutput(int fd, std::string name) : fd_(fd), name_(std::move(name)) {}
  void Write(std::string_view bytes) override;

 private:
  int fd_;
  std::string name_;
};

// `fd` if it is open. A closed standard stream would let the next file opened take its
// number, and what was meant for it would land in that file; so its number is held by
// /dev/null instead and -1 is returned, on which reads and writes fail as they would on
// the closed stream.
int StandardStream(int fd);

}  // namespace koberlin::io
