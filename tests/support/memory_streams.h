#pragma once
// In-memory stand-ins for byte streams, with the failures and the reading pattern of real
// descriptors made to order.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "io/block_size.h"
#include "io/streams.h"

namespace koberlin::io::test {

// Hands out `text` at most `chunk` bytes per read, as a pipe or a terminal does; after
// the text, throws `failure` if one is given, else reports the end.
class StringInput final : public Input {
 public:
  explicit StringInput(std::string text, std::size_t chunk = kBlockSize, std::string failure = "")
      : text_(std::move(text)), chunk_(chunk), failure_(std::move(failure)) {}

  std::size_t Read(char* buffer, std::size_t size) override {
    ++reads;
    if (on_read) on_read();
    if (at_ == text_.size() && !failure_.empty()) throw StreamError(failure_);
    const std::size_t n = text_.copy(buffer, std::min(size, chunk_), at_);
    at_ += n;
    return n;
  }

  int reads = 0;
  std::function<void()> on_read;

 private:
  std::string text_;
  std::size_t chunk_;
  std::string failure_;
  std::size_t at_ = 0;
};

// Endless lines of the same text, as `yes` gives them.
class EndlessInput final : public Input {
 public:
  explicit EndlessInput(std::string line) : line_(std::move(line) + "\n") {}
  std::size_t Read(char* buffer, std::size_t size) override {
    ++reads;
    const std::size_t n = std::min(size, line_.size());
    line_.copy(buffer, n);
    return n;
  }
  int reads = 0;

 private:
  std::string line_;
};

// Collects what is written; from the `fail_at`-th write on (counting from 1), throws.
class StringOutput final : public Output {
 public:
  explicit StringOutput(int fail_at = 0) : fail_at_(fail_at) {}
  void Write(std::string_view bytes) override {
    ++writes;
    if (fail_at_ > 0 && writes >= fail_at_) {
      throw StreamError("cannot write to standard output: No space left on device");
    }
    text.append(bytes);
  }
  std::string text;
  int writes = 0;

 private:
  int fail_at_;
};

}  // namespace koberlin::io::test
