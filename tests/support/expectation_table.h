#pragma once
// Tables of recorded expectations: one row per input, the input and what the code gave for
// it, tab-separated and escaped. A recorder program writes a table from the code as it is,
// only when run on purpose; a test reads the table back and demands the same answer for
// every row, so that any change of behaviour on those inputs shows as a failed row.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace koberlin::test {

// A text as one line of printable ASCII: bytes from ' ' to '~' as they are, but '\' as
// "\\", every other byte as "\xHH" (a tab or a line end included).
std::string EscapeBytes(std::string_view text);
// The text that EscapeBytes wrote; throws std::invalid_argument for anything else.
std::string UnescapeBytes(std::string_view line);

using Describe = std::function<std::string(std::string_view input)>;

// Writes a row for each input, in the order given and each input once, to `path` (whole,
// through io's atomic file). Throws what io throws.
void RecordExpectations(const std::string& path, const std::vector<std::string>& inputs,
                        const Describe& describe);

// Whether `describe` gives every row's recorded answer; the failure names the first rows
// that differ (a malformed or missing table fails too).
::testing::AssertionResult ReproducesEveryRow(const std::string& path, const Describe& describe);

}  // namespace koberlin::test
