/*
 * Writes the open sweeps, or the marker table, as CSV through WriteExport. Sweep rows are
 * streamed: FeedSweeps hands each sample to CsvRows, which appends the header and rows to a
 * pending string and writes it out each time it reaches io::kBlockSize.
 */
#include "sweep/export_csv.h"

#include <ostream>

#include "io/block_size.h"
#include "run/csv_rows.h"
#include "sweep/export_feed.h"
#include "sweep/export_file.h"
#include "sweep/marker_csv.h"

namespace koberlin::sweep {
namespace {

// Rows handed on in blocks, so that a sweep of a million frequencies is not held whole.
class CsvRows final : public run::SweepSink {
 public:
  CsvRows(std::ostream& out, bool several_files, bool transmissions)
      : out_(out), several_files_(several_files), transmissions_(transmissions) {
    run::AppendSweepCsvHeader(several_files_, transmissions_, pending_);
  }

  void Add(const run::SweepSample& sample) override {
    run::AppendSweepCsvRow(sample, several_files_, transmissions_, pending_);
    // The size is checked after each append, so a written block can run past kBlockSize by up to
    // one row.
    if (pending_.size() >= io::kBlockSize) HandOn();
  }

  void AddTransmission(const run::TransmissionSample& sample) override {
    run::AppendTransmissionCsvRow(sample, several_files_, pending_);
    if (pending_.size() >= io::kBlockSize) HandOn();
  }

  void HandOn() {
    out_.write(pending_.data(), static_cast<std::streamsize>(pending_.size()));
    pending_.clear();
  }

 private:
  std::ostream& out_;
  bool several_files_;
  bool transmissions_;
  std::string pending_;
};

}  // namespace

void ExportSweepCsv(const std::string& path, std::span<const Sweep> sweeps, bool transmissions) {
  WriteExport(path, sweeps, [&](std::ostream& out) {
    // A file column is written only when there are several sweeps, as the converter does for
    // several files.
    CsvRows rows(out, sweeps.size() > 1, transmissions);
    FeedSweeps(sweeps, rows, transmissions, run::Texts::kSkipped);  // the numbers alone
    // Writes the rows still pending below kBlockSize; without this call the file would end short.
    rows.HandOn();
  });
}

void ExportMarkerCsv(const std::string& path, std::span<const Sweep> sweeps,
                     std::span<const Marker> markers) {
  // The table is built in memory before the file is opened, then written in one go.
  const std::string table = MarkerTableCsv(sweeps, markers);
  WriteExport(path, sweeps, [&](std::ostream& out) {
    out.write(table.data(), static_cast<std::streamsize>(table.size()));
  });
}

}  // namespace koberlin::sweep
