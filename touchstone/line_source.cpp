#include "touchstone/line_source.h"

#include <algorithm>

namespace koberlin::touchstone {
namespace {

bool IsLineEnd(char c) {
  return c == '\n' || c == '\r';
}

}  // namespace

LineSource::LineSource(std::istream& in, std::size_t block_size)
    : in_(in), block_(block_size) {}

bool LineSource::Refill() {
  in_.read(block_.data(), static_cast<std::streamsize>(block_.size()));
  begin_ = 0;
  end_ = static_cast<std::size_t>(in_.gcount());
  return end_ > 0;
}

bool LineSource::Next(std::string_view& line) {
  line_.clear();
  bool any = false;  // a character or a terminator belongs to this line
  for (;;) {
    if (begin_ == end_ && !Refill()) {
      if (!any) return false;
      ++number_;
      line = line_;
      return true;
    }
    if (skip_lf_) {
      skip_lf_ = false;
      if (block_[begin_] == '\n') ++begin_;
      continue;
    }
    const char* start = block_.data() + begin_;
    const char* stop = block_.data() + end_;
    const char* found = std::find_if(start, stop, IsLineEnd);
    any = true;
    if (found == stop) {
      line_.append(start, stop);
      begin_ = end_;
      continue;
    }
    skip_lf_ = *found == '\r';
    begin_ = static_cast<std::size_t>(found - block_.data()) + 1;
    ++number_;
    if (line_.empty()) {
      line = std::string_view(start, static_cast<std::size_t>(found - start));
    } else {
      line_.append(start, found);
      line = line_;
    }
    return true;
  }
}

}  // namespace koberlin::touchstone
