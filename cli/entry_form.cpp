#include "cli/entry_form.h"

#include "cli/entry_text_forms.h"
#include "cli/match_forms.h"
#include "cli/numeric_forms.h"

namespace koberlin::cli {

std::unique_ptr<EntryForm> MakeEntryForm(const Options& options) {
  if (options.match_hz) {
    const EntryMatcher matcher(options.mode, *options.match_hz, options.series,
                               options.velocity_factor);
    if (options.csv) return MakeMatchCsvForm(options.mode, matcher);
    if (options.json) return MakeMatchJsonForm(options.mode, matcher);
    return MakeMatchBlockForm(options.extras, matcher);
  }
  if (options.csv) return MakeCsvEntryForm(options.mode);
  if (options.json) return MakeJsonEntryForm(options.mode);
  if (options.tsv) return MakeTsvEntryForm(options.extras, options.header);
  return MakeBlockForm(options.extras);
}

}  // namespace koberlin::cli
