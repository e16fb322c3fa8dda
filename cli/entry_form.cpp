#include "cli/entry_form.h"

#include "cli/entry_text_forms.h"
#include "cli/numeric_forms.h"

namespace koberlin::cli {

std::unique_ptr<EntryForm> MakeEntryForm(const Options& options) {
  if (options.csv) return MakeCsvEntryForm();
  if (options.json) return MakeJsonEntryForm();
  if (options.tsv) return MakeTsvEntryForm(options.extras, options.header);
  return MakeBlockForm(options.extras);
}

}  // namespace koberlin::cli
