#pragma once
// The frequency plot of a run (--plot FILE), written as the Smith chart is: its temporary
// file created beside FILE when the run starts, so that a path that cannot be written
// stops the run before any work, the plot written to it when the run ends and renamed
// over FILE.

#include <string>

#include "io/atomic_file.h"
#include "plot/frequency_plot.h"

namespace koberlin::cli {

class PlotFile {
 public:
  // Starts the plot's temporary file beside `path`; throws io::StreamError naming it.
  PlotFile(const std::string& path, Quantity quantity, plot::FrequencyScale scale);

  plot::FrequencyPlot& plot() { return plot_; }

  // Writes the plot and puts it in place of the file; throws io::StreamError naming it.
  // Without Finish, the file is left as it was.
  void Finish();

  const std::string& name() const { return file_.name(); }

 private:
  io::AtomicFile file_;
  plot::FrequencyPlot plot_;
};

}  // namespace koberlin::cli
