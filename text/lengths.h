#pragma once
// The two lengths every text keeps to: an entry is read in windows of kTextWindow
// characters, and a result is at most kResultLength characters long.

#include <cstddef>

namespace koberlin {

// ParseComplex reads the first number within the entry's first window and the second within
// the window that starts where the first number ends; the rest is never looked at.
inline constexpr std::size_t kTextWindow = 100;

// The longest text the formatter writes: whatever would reach beyond is dropped.
inline constexpr std::size_t kResultLength = 255;

}  // namespace koberlin
