#include "cli/line_reader.h"

#include <cstddef>
#include <cstring>
#include <utility>

namespace koberlin::cli {
namespace {

constexpr std::size_t kReadSize = 1 << 16;

// Where `c` first stands in [first, last), else last. memchr looks at many bytes a step.
const char* Find(const char* first, const char* last, char c) {
  const void* found = std::memchr(first, c, static_cast<std::size_t>(last - first));
  return found == nullptr ? last : static_cast<const char*>(found);
}

}  // namespace

LineReader::LineReader(Input& input, std::function<void()> before_read)
    : input_(input), before_read_(std::move(before_read)), buffer_(kReadSize) {}

std::size_t LineReader::FirstLf(std::size_t from) const {
  const char* const data = buffer_.data();
  return static_cast<std::size_t>(Find(data + from, data + end_, '\n') - data);
}

bool LineReader::Next(std::string& line) {
  line.clear();
  for (;;) {
    if (begin_ == end_) {
      if (at_end_) return !line.empty();
      before_read_();
      begin_ = 0;
      end_ = input_.Read(buffer_.data(), buffer_.size());
      at_end_ = end_ == 0;
      next_lf_ = FirstLf(begin_);
      continue;
    }
    if (after_cr_) {
      after_cr_ = false;
      if (buffer_[begin_] == '\n') {
        ++begin_;
        continue;
      }
    }
    const char* const first = buffer_.data() + begin_;
    const char* const last = buffer_.data() + end_;
    // A line ends at its first CR or LF: the LF is looked for once for all the lines
    // before it, so that lines ended by CR alone do not search the whole buffer each.
    if (next_lf_ < begin_) next_lf_ = FirstLf(begin_);
    const char* const line_end = Find(first, buffer_.data() + next_lf_, '\r');
    line.append(first, static_cast<std::size_t>(line_end - first));
    if (line_end == last) {
      begin_ = end_;
      continue;
    }
    after_cr_ = *line_end == '\r';
    begin_ = static_cast<std::size_t>(line_end - buffer_.data()) + 1;
    return true;
  }
}

}  // namespace koberlin::cli
