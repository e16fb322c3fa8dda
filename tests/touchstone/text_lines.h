#pragma once
// A text as the reader's supply of lines, split at LF (the converter's line reader also
// takes CR LF and CR), for tests that feed the reader a file's text directly.

#include <algorithm>
#include <string>

#include "touchstone/reader.h"

namespace koberlin::touchstone::test {

inline NextLine LinesOf(std::string text) {
  return [text = std::move(text), at = std::size_t{0}](std::string& line) mutable {
    if (at >= text.size()) return io::LineStatus::kEnd;
    const std::size_t end = std::min(text.find('\n', at), text.size());
    line.assign(text, at, end - at);
    at = end + 1;
    return io::LineStatus::kLine;
  };
}

}  // namespace koberlin::touchstone::test
