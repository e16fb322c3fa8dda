#pragma once
// How standard output shows the mismatch uncertainty (--uncertainty-with): for typed
// entries a labelled block each, for two files an aligned table of their frequencies, or
// for either the numbers for tools (--csv, --json) as cli/numeric_forms.h writes them.

#include <memory>
#include <string>
#include <string_view>

#include "cli/options.h"
#include "matching/mismatch_uncertainty.h"

namespace koberlin::cli {

// One entry or frequency, and what its figures came to.
struct UncertaintyRow {
  std::string_view lead;  // the entry as typed, or the frequency in hertz as written
  const matching::MismatchUncertainty* figures;  // nullptr after an error
  std::string_view error;                        // "" if none
};

class UncertaintyForm {
 public:
  virtual ~UncertaintyForm() = default;
  // Before the first row: what the rows hold, where the form says so.
  virtual void StartRun(std::string& /*out*/) {}
  // `first` for the run's first row.
  virtual void Add(const UncertaintyRow& row, bool first, std::string& out) = 0;
  // Whether a row's error is also said on standard error, after the row.
  virtual bool TellsErrors() const = 0;
};

// The form for typed entries, each against `other` as typed.
std::unique_ptr<UncertaintyForm> MakeUncertaintyEntryForm(const Options& options,
                                                          std::string other);
// The form for the frequencies of two files.
std::unique_ptr<UncertaintyForm> MakeUncertaintySweepForm(const Options& options);

}  // namespace koberlin::cli
