#include "cli/sweep_table.h"

#include <array>

namespace koberlin::cli {
namespace {

// A line's cells: the frequency, the port, the quantities in the table's order, and the
// error, which ends the line.
using Cells = std::array<std::string_view, kQuantityCount + 3>;
constexpr std::array<std::size_t, std::tuple_size_v<Cells>> kWidths{14, 4,  22, 24, 25,
                                                                    22, 13, 15, 0};

void AppendTableLine(const Cells& cells, std::string& out) {
  for (std::size_t c = 0; c < cells.size(); ++c) {
    out += cells[c];
    if (kWidths[c] > cells[c].size()) out.append(kWidths[c] - cells[c].size(), ' ');
    out += "  ";
  }
  out.erase(out.find_last_not_of(' ') + 1);
  out += '\n';
}

}  // namespace

void AppendTableHeadings(std::string& out) {
  Cells cells;
  cells[0] = "Frequency (Hz)";
  cells[1] = "Port";
  for (std::size_t q = 0; q < kQuantityCount; ++q) cells[q + 2] = kQuantities[q].label;
  cells.back() = "Error";
  AppendTableLine(cells, out);
}

void AppendTableRow(std::string_view frequency, std::string_view port, const run::Result& result,
                    std::string& out) {
  Cells cells;
  cells[0] = frequency;
  cells[1] = port;
  for (std::size_t q = 0; q < kQuantityCount; ++q) cells[q + 2] = result.texts[q];
  cells.back() = result.error;
  AppendTableLine(cells, out);
}

void AppendTsvHeadings(bool with_file, std::string& out) {
  if (with_file) out += "file\t";
  out += "frequency_hz\tport\t";
  for (const QuantityInfo& quantity : kQuantities) out.append(quantity.field).append(1, '\t');
  out += "error\n";
}

void AppendTsvRow(std::string_view file, std::string_view frequency, std::string_view port,
                  const run::Result& result, std::string& out) {
  if (!file.empty()) out.append(file).append(1, '\t');
  out.append(frequency).append(1, '\t').append(port).append(1, '\t');
  for (const std::string& text : result.texts) out.append(text).append(1, '\t');
  out.append(result.error).append(1, '\n');
}

}  // namespace koberlin::cli
