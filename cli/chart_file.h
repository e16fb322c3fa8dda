#pragma once
// The Smith chart of a run (--smith FILE). Its temporary file is created beside FILE when
// the run starts, so that a path that cannot be written stops the run before any work,
// and the chart is written to it in one go when the run ends (a chart holds a bounded
// number of marks, whatever the number of entries), then renamed over FILE.

#include <string>

#include "io/atomic_file.h"
#include "run/result.h"
#include "smith/smith_chart.h"

namespace koberlin::cli {

class ChartFile {
 public:
  // Starts the chart's temporary file beside `path`; throws io::StreamError naming it.
  // `z0_text` is the chart's caption, as typed; `options` its grid, VSWR circle and
  // markers.
  ChartFile(const std::string& path, const std::string& z0_text,
            const smith::ChartOptions& options);

  // For traces, which callers add to the chart directly.
  smith::SmithChart& chart() { return chart_; }

  // The entry as typed and its result: a point if it converted (its reflection
  // coefficient as stored), a failure the legend names if not.
  void AddEntry(const std::string& entry, const run::Result& result, bool extras);

  // Writes the chart and puts it in place of the file; throws io::StreamError naming it.
  // Without Finish, the file is left as it was.
  void Finish();

  const std::string& name() const { return file_.name(); }

 private:
  io::AtomicFile file_;
  smith::SmithChart chart_;
};

}  // namespace koberlin::cli
