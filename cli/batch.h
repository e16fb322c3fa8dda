#pragma once
// One conversion per entry, each from empty quantity boxes, written as a labelled block
// for a person or as a tab-separated row for a script.

#include <optional>
#include <string>

#include "cli/options.h"
#include "core/complex.h"
#include "io/streams.h"

namespace koberlin::cli {

// The exit statuses of koberlin-cli.
inline constexpr int kStatusOk = 0;            // every entry converted (or help shown)
inline constexpr int kStatusEntryFailed = 1;   // an entry raised an error; the rest went on
inline constexpr int kStatusUsage = 2;         // a command line that cannot run, or an
                                               // output that would replace an input
inline constexpr int kStatusStreamFailed = 3;  // input unreadable or output unwritable
inline constexpr int kStatusInternal = 4;      // out of memory, or any other fault of ours

// The texts after one run and the error it raised, if any ("" if none).
struct Row {
  std::string refl_coeff;
  std::string impedance;
  std::string return_loss;
  std::string vswr;
  std::string mismatch_loss;    // only with --extras
  std::string reflected_power;  // only with --extras
  std::string error;            // as the window shows it: "Floating point overflow."
  TComplex refl_coeff_value;    // as stored, for the chart; only when error is empty

  // Empties every text before the next entry; the strings keep their storage.
  void ClearTexts() {
    for (std::string* text :
         {&refl_coeff, &impedance, &return_loss, &vswr, &mismatch_loss, &reflected_power, &error}) {
      text->clear();
    }
  }
};

// What the flow reads from the Z0 text of the options, parsed once for all the entries of
// a run; nothing when parsing it fails, so that each entry fails as the flow would.
std::optional<TComplex> ParsedZ0(const Options& options);

// Runs one entry and leaves its texts in `row`, replacing what the row held before. A row
// reused from entry to entry keeps its strings' storage. The extras are worked out only
// after the four quantities, and only if the options ask for them. `z0` is ParsedZ0.
void Convert(const Options& options, const std::optional<TComplex>& z0, const std::string& entry,
             Row& row);

// The tab-separated field names and a newline, in the order AppendTsv writes the fields.
std::string TsvHeader(bool extras);

// Append the row to `out`. In the tab-separated form a tab, carriage return, newline, NUL
// or backslash inside a text is escaped (\t, \r, \n, \0, \\) so that every row keeps its
// fields. With `extras` the mismatch loss and reflected power come before the error.
void AppendTsv(const Row& row, bool extras, std::string& out);
void AppendBlock(const Row& row, bool extras, std::string& out);

// Converts every entry (the values, or the lines of `in`) and writes the results to
// `out`; messages go to `err`: an entry's error in the labelled form (after its block),
// a warning for a Z0 text that holds no number, and the reason a stream failed. Returns
// the exit status. A failed stream ends the run at once.
int RunBatch(const Options& options, io::Input& in, io::Output& out, io::Output& err);

}  // namespace koberlin::cli
