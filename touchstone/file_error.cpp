#include "touchstone/file_error.h"

#include <array>

namespace koberlin::touchstone {
namespace {

std::string Located(std::string_view file, std::size_t line, std::string_view message) {
  std::string text(file);
  if (line != 0) text.append(":").append(std::to_string(line));
  text.append(": ").append(message);
  return text;
}

constexpr std::size_t kShownCharacters = 24;

}  // namespace

FileError::FileError(std::string_view file, std::size_t line, std::string_view message)
    : std::runtime_error(Located(file, line, message)) {}

std::string Quoted(std::string_view token) {
  static constexpr std::array<char, 16> kHex{'0', '1', '2', '3', '4', '5', '6', '7',
                                             '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};
  std::string text = "'";
  for (const char c : token.substr(0, kShownCharacters)) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F && c != '\\') {
      text += c;
    } else {
      text.append("\\x").append(1, kHex[byte >> 4]).append(1, kHex[byte & 0xF]);
    }
  }
  if (token.size() > kShownCharacters) text += "...";
  return text + "'";
}

}  // namespace koberlin::touchstone
