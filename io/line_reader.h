#pragma once
// The lines of an Input, one at a time. A line ends at LF, at CR LF, or at a lone CR, as
// old files end their lines; the last line needs no end. Memory holds one read's worth of
// input and at most kMaxLineBytes of a line, however long the line or the input.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "io/streams.h"

namespace koberlin::io {

// The most of a line that is held: an entry uses 100 characters, a Touchstone row of 99
// ports a few kilobytes, so anything longer is not text meant for this program.
inline constexpr std::size_t kMaxLineBytes = std::size_t{1} << 20;
// How far the rest of a line too long is skipped in search of its end. Input with no line
// ends at all (/dev/zero) would otherwise be read for ever.
inline constexpr std::uint64_t kMaxSkippedBytes = std::uint64_t{1} << 30;

enum class LineStatus {
  kLine,     // a whole line
  kTooLong,  // the first kMaxLineBytes of a longer line; the next call skips the rest
  kEnd,      // no more lines
};

struct LineOptions {
  // What messages call the input ("standard input").
  std::string name = "the input";
  // A character that starts a comment running to the line's end, or '\0' for none. A line
  // that would pass the cap within its comment is cut just after the comment's first
  // character and the rest dropped unheld, so a comment of any length never makes a line
  // too long.
  char comment = '\0';
};

class LineReader {
 public:
  // `before_read` runs before every read from `input`, which may wait: a caller hands on
  // the output it holds there, so that a person typing entries sees each result at once.
  LineReader(Input& input, std::function<void()> before_read, LineOptions options = {});

  // The next line, without its end, into `line`. Throws StreamError when the input cannot
  // be read, or when the rest of a line too long runs on past kMaxSkippedBytes.
  LineStatus Next(std::string& line);

 private:
  // Where the first LF at or after buffer_[from] stands, else end_.
  std::size_t FirstLf(std::size_t from) const;
  // Refills the buffer once it is used up; false at the end of the input.
  bool Fill();
  // For a line whose next text, from `first`, would pass kMaxLineBytes: true if its
  // comment begins within the cap, and then the line is held up to the comment's mark and
  // the rest dropped unheld; else false, with as much held as fits.
  bool HoldPastCap(const char* first, std::string& line);
  // Passes the rest of a line too long; false at the end of the input.
  bool SkipRest();

  Input& input_;
  std::function<void()> before_read_;
  LineOptions options_;
  std::vector<char> buffer_;
  std::size_t begin_ = 0;  // the unread bytes are buffer_[begin_, end_)
  std::size_t end_ = 0;
  std::size_t next_lf_ = 0;  // the first LF at or after begin_, else end_, while >= begin_
  bool after_cr_ = false;    // the last line ended with CR: an LF next belongs to that end
  bool at_end_ = false;
  bool in_comment_ = false;  // the line's comment has begun: its text is dropped
  bool skipping_ = false;    // the line returned was too long: its rest comes first
};

}  // namespace koberlin::io
