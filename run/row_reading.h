#pragma once
// The one loop over a network file's rows, for the converter and the measurement window
// alike: each row handed to a sink as it is read, and the sink told when the file ends,
// also where it was refused, so that the rows before a fault are complete.

#include <string_view>

#include "touchstone/reader.h"

namespace koberlin::run {

class RowSink {
 public:
  virtual ~RowSink() = default;
  // The file's next row, reader.header() complete; `hertz` is its frequency as a plain
  // decimal (Frequency::AppendHertz), valid for the call.
  virtual void AddRow(const touchstone::Reader& reader, const touchstone::Point& row,
                      std::string_view hertz) = 0;
  // After the last row, or after the rows before a FileError or a StreamError.
  virtual void EndRows(const touchstone::Reader& reader) = 0;
};

// Every row of `reader` to `sink`, then EndRows. A touchstone::FileError or io::StreamError
// is rethrown after EndRows; anything else the reader or the sink throws (a cancel, a full
// output) leaves at once.
void ReadRows(touchstone::Reader& reader, RowSink& sink);

}  // namespace koberlin::run
