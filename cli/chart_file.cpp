#include "cli/chart_file.h"

#include "io/stream_commit.h"
#include "run/result_title.h"
#include "text/excerpt.h"

namespace koberlin::cli {
namespace {

// An empty line reads as 0 and converts; the tooltip still names it.
std::string_view EntryLabel(const std::string& entry) {
  return entry.empty() ? std::string_view("(empty entry)") : std::string_view(entry);
}

}  // namespace

ChartFile::ChartFile(const std::string& path, const std::string& z0_text,
                     const smith::ChartOptions& options)
    : file_(path, Escaped(path)), chart_(z0_text, options) {}

void ChartFile::AddEntry(const std::string& entry, const run::Result& result, bool extras) {
  if (result.failed()) {
    chart_.AddFailure(EntryLabel(entry));
    return;
  }
  const TComplex& gamma = result.values.ReflCoeff;
  chart_.AddPoint(EntryLabel(entry), gamma.Re.ToDouble(), gamma.Im.ToDouble(),
                  run::ResultTitle(result, extras).lines());
}

void ChartFile::Finish() {
  io::WriteAndCommit(file_, [this](std::ostream& stream) { chart_.Write(stream); });
}

}  // namespace koberlin::cli
