#pragma once
// One conversion per entry, each from empty quantity boxes, written as a labelled block
// for a person or as a tab-separated row for a script.

#include <iosfwd>
#include <string>

#include "cli/options.h"

namespace koberlin::cli {

// The four quantity texts after one run and the error it raised, if any ("" if none).
struct Row {
  std::string refl_coeff;
  std::string impedance;
  std::string return_loss;
  std::string vswr;
  std::string error;  // as the window shows it: "Floating point overflow."
};

// Runs one entry and leaves its texts in `row`, replacing what the row held before. A row
// reused from entry to entry keeps its strings' storage.
void Convert(const Options& options, const std::string& entry, Row& row);

// Appends the row to `out`. In the tab-separated form a tab, carriage return, newline,
// NUL or backslash inside a text is escaped (\t, \r, \n, \0, \\) so that every row keeps
// its five fields.
void AppendTsv(const Row& row, std::string& out);
void AppendBlock(const Row& row, std::string& out);

// Converts every entry (the values, or the lines of `in`) and writes the results to `out`,
// errors also to `err` in the labelled form. Returns the exit status: 0, or 1 if any
// entry raised an error.
int RunBatch(const Options& options, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace koberlin::cli
