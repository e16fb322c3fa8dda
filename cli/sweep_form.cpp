#include "cli/sweep_form.h"

#include "cli/numeric_forms.h"
#include "cli/sweep_summary.h"
#include "cli/sweep_table.h"

namespace koberlin::cli {

std::unique_ptr<SweepForm> MakeSweepForm(const Options& options, bool several_files) {
  if (options.summary) return MakeSummaryForm(options, several_files);
  if (options.csv) return MakeCsvSweepForm(several_files);
  if (options.json) return MakeJsonSweepForm(several_files);
  if (options.tsv) return MakeTsvForm(several_files);
  return MakeTableForm(several_files);
}

}  // namespace koberlin::cli
