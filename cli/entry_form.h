#pragma once
// How standard output shows the results of typed entries: a labelled block per entry for
// a person, or a tab-separated row per entry for a script (--tsv), numbers for tools
// (--csv, --json), each with the matching networks of --match.

#include <memory>
#include <string>
#include <string_view>

#include "cli/options.h"
#include "run/result.h"

namespace koberlin::cli {

class EntryForm {
 public:
  virtual ~EntryForm() = default;
  // Before the first entry: what the rows hold, where the form says so.
  virtual void StartRun(std::string& out) = 0;
  // `entry` as typed (the result holds it too, unless the line was too long to keep);
  // `first` for the run's first entry.
  virtual void Add(const std::string& entry, const run::Result& result, bool first,
                   std::string& out) = 0;
  // Whether an entry's error is also said on standard error, after its block.
  virtual bool TellsErrors() const = 0;
  // Why what the form adds to the last entry's results (its matching networks) could not
  // be made, "" if it could: the entry then fails as a failed run does, and the reason is
  // told as an error is.
  virtual std::string_view Refusal() const { return {}; }
};

// The form the options ask for.
std::unique_ptr<EntryForm> MakeEntryForm(const Options& options);

}  // namespace koberlin::cli
