#pragma once
// The lines of an Input, one at a time. A line ends at LF, at CR LF, or at a lone CR, as
// old files end their lines; the last line needs no end. Memory holds one read's worth of
// input and the longest line.

#include <functional>
#include <string>
#include <vector>

#include "cli/streams.h"

namespace koberlin::cli {

class LineReader {
 public:
  // `before_read` runs before every read from `input`, which may wait: a caller hands on
  // the output it holds there, so that a person typing entries sees each result at once.
  LineReader(Input& input, std::function<void()> before_read);

  // The next line, without its end, into `line`; false at the end of the input. Throws
  // StreamError when the input cannot be read.
  bool Next(std::string& line);

 private:
  // Where the first LF at or after buffer_[from] stands, else end_.
  std::size_t FirstLf(std::size_t from) const;

  Input& input_;
  std::function<void()> before_read_;
  std::vector<char> buffer_;
  std::size_t begin_ = 0;  // the unread bytes are buffer_[begin_, end_)
  std::size_t end_ = 0;
  std::size_t next_lf_ = 0;  // the first LF at or after begin_, else end_, while >= begin_
  bool after_cr_ = false;    // the last line ended with CR: an LF next belongs to that end
  bool at_end_ = false;
};

}  // namespace koberlin::cli
