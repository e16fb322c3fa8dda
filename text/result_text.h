#pragma once
// The text of one result, assembled in place and turned into a string once. Whatever would
// reach beyond kResultLength characters is dropped: the text is cut short, never grown.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "text/lengths.h"

namespace koberlin {

class ResultText {
 public:
  void Append(std::string_view part) {
    const std::size_t count = std::min(part.size(), kResultLength - size_);
    CopyShort(part.data(), count, chars_.data() + size_);
    size_ += count;
  }
  void Append(char c) {
    if (size_ < kResultLength) chars_[size_++] = c;
  }

  std::string ToString() const { return std::string(chars_.data(), size_); }

 private:
  // Parts are numbers, units and joiners, rarely over 16 characters: those are copied as two
  // overlapping words of 8 (or 4) bytes, or three single bytes, rather than by a call to
  // memmove, which would cost more than the copy.
  static void CopyShort(const char* from, std::size_t count, char* to) {
    if (count > 16) {
      std::copy_n(from, count, to);
    } else if (count >= 8) {
      CopyEnds<std::uint64_t>(from, count, to);
    } else if (count >= 4) {
      CopyEnds<std::uint32_t>(from, count, to);
    } else if (count > 0) {  // the first, middle and last bytes cover 1 to 3
      to[0] = from[0];
      to[count / 2] = from[count / 2];
      to[count - 1] = from[count - 1];
    }
  }
  // The first and the last sizeof(Word) bytes, which between them cover count bytes.
  template <typename Word>
  static void CopyEnds(const char* from, std::size_t count, char* to) {
    Word first;
    Word last;
    std::memcpy(&first, from, sizeof(Word));
    std::memcpy(&last, from + count - sizeof(Word), sizeof(Word));
    std::memcpy(to, &first, sizeof(Word));
    std::memcpy(to + count - sizeof(Word), &last, sizeof(Word));
  }

  std::array<char, kResultLength> chars_;  // only the first size_ are ever read
  std::size_t size_ = 0;
};

}  // namespace koberlin
