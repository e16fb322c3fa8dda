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

  void Append(std::string_view part) {
    const std::size_t count = std::min(part.size(), kMaxLength - size_);
    std::copy_n(part.data(), count, chars_.data() + size_);
    size_ += count;
  }

  std::string ToString() const { return std::string(chars_.data(), size_); }

 private:
  std::array<char, kMaxLength> chars_;  // only the first size_ are ever read
  std::size_t size_ = 0;
};

}  // namespace koberlin
