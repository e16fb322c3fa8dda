#include "cli/line_reader.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace koberlin::cli {
namespace {

constexpr std::size_t kReadSize = 1 << 16;

bool IsLineEnd(char c) {
  return c == '\n' || c == '\r';
}

}  // namespace

LineReader::LineReader(Input& input, std::function<void()> before_read)
    : input_(input), before_read_(std::move(before_read)), buffer_(kReadSize) {}

bool LineReader::Next(std::string& line) {
  line.clear();
  for (;;) {
    if (begin_ == end_) {
      if (at_end_) return !line.empty();
      before_read_();
      begin_ = 0;
      end_ = input_.Read(buffer_.data(), buffer_.size());
      at_end_ = end_ == 0;
      continue;
    }
    if (after_cr_) {
      after_cr_ = false;
      if (buffer_[begin_] == '\n') {
        ++begin_;
        continue;
      }
    }
    const auto first = buffer_.begin() + static_cast<std::ptrdiff_t>(begin_);
    const auto last = buffer_.begin() + static_cast<std::ptrdiff_t>(end_);
    const auto line_end = std::find_if(first, last, IsLineEnd);
    line.append(first, line_end);
    if (line_end == last) {
      begin_ = end_;
      continue;
    }
    after_cr_ = *line_end == '\r';
    begin_ = static_cast<std::size_t>(line_end - buffer_.begin()) + 1;
    return true;
  }
}

}  // namespace koberlin::cli
