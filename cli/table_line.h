#pragma once
// A line of a table that people read on a terminal: columns of fixed widths.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace koberlin::cli {

// Appends `cells`, each padded with blanks to its width in `widths` (a longer cell pushes
// the rest along) and two blanks apart, then a newline; the line's trailing blanks are
// dropped, so that an empty last column (no error) leaves none.
void AppendTableLine(std::span<const std::string_view> cells, std::span<const std::size_t> widths,
                     std::string& out);

}  // namespace koberlin::cli
