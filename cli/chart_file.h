#pragma once
// The Smith chart of a run (--smith FILE). Its temporary file is created beside FILE when
// the run starts, so that a path that cannot be written stops the run before any work,
// and the chart is written to it in one go when the run ends (a chart holds a bounded
// number of marks, whatever the number of entries), then renamed over FILE.

#include <array>
#include <cstddef>
#include <span>
#include <string>

#include "cli/batch.h"
#include "io/atomic_file.h"
#include "smith/smith_chart.h"

namespace koberlin::cli {

// The tooltip lines of a converted row, labelled as in the window; the extras with
// `extras`. The lines point into the row.
class RowTitle {
 public:
  RowTitle(const Row& row, bool extras);
  std::span<const smith::TitleLine> lines() const { return {lines_.data(), count_}; }

 private:
  std::array<smith::TitleLine, 6> lines_;
  std::size_t count_;
};

class ChartFile {
 public:
  // Starts the chart's temporary file beside `path`; throws io::StreamError naming it.
  // `z0_text` is the chart's caption, as typed.
  ChartFile(const std::string& path, const std::string& z0_text);

  // For traces, which callers add to the chart directly.
  smith::SmithChart& chart() { return chart_; }

  // The entry as typed and its row: a point if it converted (its reflection coefficient
  // as stored), a failure the legend names if not.
  void AddEntry(const std::string& entry, const Row& row, bool extras);

  // Writes the chart and puts it in place of the file; throws io::StreamError naming it.
  // Without Finish, the file is left as it was.
  void Finish();

  const std::string& name() const { return file_.name(); }

 private:
  io::AtomicFile file_;
  smith::SmithChart chart_;
};

}  // namespace koberlin::cli
