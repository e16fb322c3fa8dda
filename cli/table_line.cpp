#include "cli/table_line.h"

namespace koberlin::cli {

void AppendTableLine(std::span<const std::string_view> cells, std::span<const std::size_t> widths,
                     std::string& out) {
  for (std::size_t c = 0; c < cells.size(); ++c) {
    out += cells[c];
    if (widths[c] > cells[c].size()) out.append(widths[c] - cells[c].size(), ' ');
    out += "  ";
  }
  out.erase(out.find_last_not_of(' ') + 1);
  out += '\n';
}

}  // namespace koberlin::cli
