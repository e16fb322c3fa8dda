#pragma once
// The converter's line reader as the Touchstone reader's supply of lines.

#include <string>

#include "cli/line_reader.h"
#include "touchstone/reader.h"

namespace koberlin::cli {

// What a Touchstone file is read with: "!" starts a comment, whose text is dropped unheld.
inline LineOptions TouchstoneLineOptions(std::string name) {
  return {std::move(name), '!'};
}

// Hands on the lines of `lines`, which must outlive the result.
inline touchstone::NextLine TouchstoneLines(LineReader& lines) {
  return [&lines](std::string& line) {
    switch (lines.Next(line)) {
      case LineStatus::kLine:
        return touchstone::LineResult::kLine;
      case LineStatus::kTooLong:
        return touchstone::LineResult::kTooLong;
      case LineStatus::kEnd:
        break;
    }
    return touchstone::LineResult::kEnd;
  };
}

}  // namespace koberlin::cli
