#pragma once
// The text of one result, assembled in place and turned into a string once. Results are
// at most 255 characters: whatever would reach beyond is dropped, so a long unit cuts the
// text short rather than growing it.

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace koberlin {

class ResultText {
 public:
  static constexpr std::size_t kMaxLength = 255;

  // The whole part where it fits, so that a part of known length, such as a literal, is
  // copied by a move or two rather than by a call to memmove.
  void Append(std::string_view part) {
    if (part.size() <= kMaxLength - size_) {
      std::copy_n(part.data(), part.size(), chars_.data() + size_);
      size_ += part.size();
    } else {
      std::copy_n(part.data(), kMaxLength - size_, chars_.data() + size_);
      size_ = kMaxLength;
    }
  }
  void Append(char c) {
    if (size_ < kMaxLength) chars_[size_++] = c;
  }

  std::string ToString() const { return std::string(chars_.data(), size_); }

 private:
  std::array<char, kMaxLength> chars_;  // only the first size_ are ever read
  std::size_t size_ = 0;
};

}  // namespace koberlin
