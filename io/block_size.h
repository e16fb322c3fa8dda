#pragma once
// The one block size of reading and writing.

#include <cstddef>

namespace koberlin::io {

// Input is read, and output gathered and handed on, in blocks of this size: few system
// calls, and memory that stays flat however many lines, frequencies or marks a run has.
inline constexpr std::size_t kBlockSize = std::size_t{1} << 16;

}  // namespace koberlin::io
