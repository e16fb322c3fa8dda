#include "touchstone/file_error.h"

#include "text/excerpt.h"

namespace koberlin::touchstone {
namespace {

std::string Located(std::string_view file, std::size_t line, std::string_view message) {
  std::string text(file);
  if (line != 0) text.append(":").append(std::to_string(line));
  text.append(": ").append(message);
  return text;
}

}  // namespace

FileError::FileError(std::string_view file, std::size_t line, std::string_view message)
    : std::runtime_error(Located(file, line, message)) {}

std::string Quoted(std::string_view token) {
  // Appended, not "'" + ...: GCC 12 at -O3 warns of an overlap that cannot happen there.
  std::string quoted = "'";
  quoted.append(Excerpt(token)).append("'");
  return quoted;
}

}  // namespace koberlin::touchstone
