#pragma once
// The one error a Touchstone file can raise: its message names the place as
// "FILE:LINE: message" (or "FILE: message" where no line is to blame), the form editors
// and compilers use, so a click jumps to it.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace koberlin::touchstone {

class FileError : public std::runtime_error {
 public:
  // line 0 names the file alone.
  FileError(std::string_view file, std::size_t line, std::string_view message);
};

// A token of the file for a message: in single quotes, cut and escaped as an Excerpt, so
// that a binary file gives a readable one-line message.
std::string Quoted(std::string_view token);

}  // namespace koberlin::touchstone
