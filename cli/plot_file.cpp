#include "cli/plot_file.h"

#include "io/stream_commit.h"
#include "text/excerpt.h"

namespace koberlin::cli {

PlotFile::PlotFile(const std::string& path, Quantity quantity, plot::FrequencyScale scale)
    : file_(path, Escaped(path)), plot_(quantity, scale) {}

void PlotFile::Finish() {
  io::WriteAndCommit(file_, [this](std::ostream& stream) { plot_.Write(stream); });
}

}  // namespace koberlin::cli
