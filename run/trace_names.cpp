/*
 * Names traces by a path's last component and a port's parameter letter, followed by its matrix
 * indices counted from 1 and split by a comma where the digits could be misread.
 */
#include "run/trace_names.h"

#include <array>
#include <charconv>

namespace koberlin::run {

std::string_view BaseName(std::string_view path) {
  // A path ending in "/" has nothing after it, so the whole path is returned.
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos || slash + 1 == path.size() ? path
                                                                     : path.substr(slash + 1);
}

void AppendEntryIndices(std::size_t ports, std::size_t row, std::size_t column, std::string& out) {
  const auto append = [&out](std::size_t index) {
    std::array<char, 24> digits{};
    const char* end = std::to_chars(digits.data(), digits.data() + digits.size(), index + 1).ptr;
    out.append(digits.data(), static_cast<std::size_t>(end - digits.data()));
  };
  append(row);
  // With 2 ports, row 1 and column 0 give "21"; with 12 ports, "2,1". A reflection at row 8 gives
  // "99", and at row 9 "10,10".
  if (row == column ? row >= 9 : ports >= 10) out += ',';
  append(column);
}

std::string EntryIndices(std::size_t ports, std::size_t row, std::size_t column) {
  std::string out;
  AppendEntryIndices(ports, row, column, out);
  return out;
}

std::string PortParameter(const touchstone::Header& header, std::size_t port) {
  // Ports count from 1, so the port is shifted to its row and column from 0.
  return touchstone::LetterOf(header.parameter) + EntryIndices(header.ports, port - 1, port - 1);
}

}  // namespace koberlin::run
