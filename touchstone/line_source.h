#pragma once
// The lines of a stream, read in blocks and handed out one at a time. A line ends at
// LF, CR LF or a lone CR (files from old Macs and some instruments), so the numbers in
// messages match what an editor shows. Memory holds one block and the current line,
// whatever the length of the stream.

#include <cstddef>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace koberlin::touchstone {

class LineSource {
 public:
  // block_size is for tests of lines that straddle blocks.
  explicit LineSource(std::istream& in, std::size_t block_size = std::size_t{1} << 16);

  // The next line without its terminator, valid until the next call; false at the end.
  bool Next(std::string_view& line);
  // 1 for the first line; 0 before it.
  std::size_t number() const { return number_; }

 private:
  bool Refill();

  std::istream& in_;
  std::vector<char> block_;
  std::size_t begin_ = 0;  // unread part of block_ is [begin_, end_)
  std::size_t end_ = 0;
  std::string line_;      // a line that straddles two blocks
  bool skip_lf_ = false;  // the previous line ended with CR: an LF right after belongs to it
  std::size_t number_ = 0;
};

}  // namespace koberlin::touchstone
