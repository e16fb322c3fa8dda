#include "run/trace_names.h"

namespace koberlin::run {

std::string_view BaseName(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos || slash + 1 == path.size() ? path
                                                                     : path.substr(slash + 1);
}

std::string PortParameter(const touchstone::Header& header, std::size_t port) {
  const std::string index = std::to_string(port);
  return touchstone::LetterOf(header.parameter) + index + (port < 10 ? "" : ",") + index;
}

}  // namespace koberlin::run
