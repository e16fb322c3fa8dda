#include "fuzz/invariants.h"

#include <cstdio>
#include <cstdlib>

namespace koberlin::fuzz {

void Violation(std::string_view what, std::string_view detail) {
  std::fprintf(stderr, "invariant broken: %.*s\n", static_cast<int>(what.size()), what.data());
  if (!detail.empty()) {
    std::fprintf(stderr, "  with: \"%.*s\"\n", static_cast<int>(detail.size()), detail.data());
  }
  std::abort();
}

void CheckOutputText(std::string_view text) {
  constexpr std::string_view kWritten =
      "0123456789 +-.j<E"
      "GMkmunp"
      "ohmsdBdegs";
  Require(text.find_first_not_of(kWritten) == std::string_view::npos,
          "an output text with a character the formatter never writes", text);
}

}  // namespace koberlin::fuzz
