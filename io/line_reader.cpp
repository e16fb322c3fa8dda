#include "io/line_reader.h"

#include <cstddef>
#include <cstring>
#include <utility>

#include "io/block_size.h"

namespace koberlin::io {
namespace {

// Where `c` first stands in [first, last), else last. memchr looks at many bytes a step.
const char* Find(const char* first, const char* last, char c) {
  const void* found = std::memchr(first, c, static_cast<std::size_t>(last - first));
  return found == nullptr ? last : static_cast<const char*>(found);
}

}  // namespace

LineReader::LineReader(Input& input, std::function<void()> before_read, LineOptions options)
    : input_(input),
      before_read_(std::move(before_read)),
      options_(std::move(options)),
      buffer_(kBlockSize) {}

std::size_t LineReader::FirstLf(std::size_t from) const {
  const char* const data = buffer_.data();
  return static_cast<std::size_t>(Find(data + from, data + end_, '\n') - data);
}

bool LineReader::Fill() {
  if (at_end_) return false;
  before_read_();
  begin_ = 0;
  end_ = input_.Read(buffer_.data(), buffer_.size());
  at_end_ = end_ == 0;
  next_lf_ = FirstLf(begin_);
  return !at_end_;
}

bool LineReader::HoldPastCap(const char* first, std::string& line) {
  const std::size_t room = kMaxLineBytes - line.size();
  // Only a line that would pass the cap is searched for a comment, so that the usual
  // short line is scanned once, for its end.
  if (options_.comment != '\0') {
    const std::size_t held = line.find(options_.comment);
    const char* const mark = Find(first, first + room, options_.comment);
    if (held != std::string::npos || mark != first + room) {
      if (held != std::string::npos) {
        line.resize(held + 1);
      } else {
        line.append(first, static_cast<std::size_t>(mark + 1 - first));
      }
      in_comment_ = true;
      return true;
    }
  }
  line.append(first, room);
  return false;
}

bool LineReader::SkipRest() {
  skipping_ = false;
  std::uint64_t skipped = 0;
  for (;;) {
    if (begin_ == end_ && !Fill()) return false;
    const char* const first = buffer_.data() + begin_;
    const char* const last = buffer_.data() + end_;
    if (next_lf_ < begin_) next_lf_ = FirstLf(begin_);
    const char* const line_end = Find(first, buffer_.data() + next_lf_, '\r');
    if (line_end != last) {
      after_cr_ = *line_end == '\r';
      begin_ = static_cast<std::size_t>(line_end - buffer_.data()) + 1;
      return true;
    }
    skipped += end_ - begin_;
    begin_ = end_;
    if (skipped > kMaxSkippedBytes) {
      throw StreamError("cannot read " + options_.name +
                        ": a line runs on past 1 GiB with no end; the rest is not read");
    }
  }
}

LineStatus LineReader::Next(std::string& line) {
  line.clear();
  in_comment_ = false;
  if (skipping_ && !SkipRest()) return LineStatus::kEnd;
  for (;;) {
    if (begin_ == end_) {
      if (!Fill()) return line.empty() ? LineStatus::kEnd : LineStatus::kLine;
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
    // A comment's text already dropped past the cap stays dropped.
    const auto count = static_cast<std::size_t>(line_end - first);
    bool held = true;
    if (!in_comment_ && count <= kMaxLineBytes - line.size()) {
      line.append(first, count);
    } else if (!in_comment_) {
      held = HoldPastCap(first, line);
    }
    if (line_end == last) {
      begin_ = end_;
      if (held) continue;
      // Said at once, so that a person sees the error while the rest is still coming.
      skipping_ = true;
      return LineStatus::kTooLong;
    }
    after_cr_ = *line_end == '\r';
    begin_ = static_cast<std::size_t>(line_end - buffer_.data()) + 1;
    return held ? LineStatus::kLine : LineStatus::kTooLong;
  }
}

}  // namespace koberlin::io
