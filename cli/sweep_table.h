#pragma once
// The rows of a network file's sweep, one per frequency and port: an aligned table for a
// person, or tab-separated fields for a script. Every quantity is written, the extras too.

#include <string>
#include <string_view>

#include "run/result.h"

namespace koberlin::cli {

// The table's heading line.
void AppendTableHeadings(std::string& out);
// One row of the table; a text longer than its column pushes the rest of the line along
// rather than being cut.
void AppendTableRow(std::string_view frequency, std::string_view port, const run::Result& result,
                    std::string& out);

// The tab-separated field names: frequency_hz, port, the quantities' fields and error,
// led by file when `with_file`.
void AppendTsvHeadings(bool with_file, std::string& out);
// One tab-separated row; `file` leads it unless it is empty.
void AppendTsvRow(std::string_view file, std::string_view frequency, std::string_view port,
                  const run::Result& result, std::string& out);

}  // namespace koberlin::cli
