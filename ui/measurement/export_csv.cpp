/*
 * Writes sweeps and markers as CSV through WriteExport. Sweeps stream: FeedSweeps pushes each
 * sample into CsvRows, which gathers rows in a string and writes them on once they reach a block.
 * A marker table is built whole in memory first, with MarkerRow leading each of the converter's
 * rows with the marker's letter, and is then written in one go.
 */
#include "ui/measurement/export_csv.h"

#include <ostream>

#include "io/block_size.h"
#include "run/csv_rows.h"
#include "ui/measurement/export_feed.h"
#include "ui/measurement/export_file.h"

namespace koberlin::measurement {
namespace {

// Rows handed on in blocks, so that a sweep of a million frequencies is not held whole.
class CsvRows final : public run::SweepSink {
 public:
  CsvRows(std::ostream& out, bool several_files, bool transmissions)
      : out_(out), several_files_(several_files), transmissions_(transmissions) {
    // The header goes into the pending text so it reaches the stream with the first block.
    run::AppendSweepCsvHeader(several_files_, transmissions_, pending_);
  }

  void Add(const run::SweepSample& sample) override {
    run::AppendSweepCsvRow(sample, several_files_, transmissions_, pending_);
    // Once the pending text reaches io::kBlockSize it is written and emptied, so about a block
    // plus one row is held at most.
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

// One marker's row, its letter leading the converter's.
class MarkerRow final : public run::SweepSink {
 public:
  MarkerRow(char letter, std::string& out) : letter_(letter), out_(out) {}

  void Add(const run::SweepSample& sample) override {
    Lead();
    // Always the layout with several files and transmissions, so every marker row has the same
    // columns, whichever sweep it is on.
    run::AppendSweepCsvRow(sample, true, true, out_);
  }

  void AddTransmission(const run::TransmissionSample& sample) override {
    Lead();
    run::AppendTransmissionCsvRow(sample, true, out_);
  }

 private:
  void Lead() {
    out_ += letter_;
    out_ += ',';
  }

  char letter_;
  std::string& out_;
};

}  // namespace

void ExportSweepCsv(const std::string& path, std::span<const Sweep> sweeps, bool transmissions) {
  WriteExport(path, sweeps, [&](std::ostream& out) {
    // The file column appears only when more than one sweep is written.
    CsvRows rows(out, sweeps.size() > 1, transmissions);
    FeedSweeps(sweeps, rows, transmissions, run::Texts::kSkipped);  // the numbers alone
    // Writes the rows left over, fewer than a block, once the feed ends.
    rows.HandOn();
  });
}

void ExportMarkerCsv(const std::string& path, std::span<const Sweep> sweeps,
                     std::span<const Marker> markers) {
  std::string table;
  run::AppendCsvHeader({"marker", "file", "frequency_hz", "port"}, true, table);
  for (const Marker& marker : markers) {
    MarkerRow row(marker.letter, table);
    FeedSample(sweeps, marker.at, row);
  }
  // The table is complete before WriteExport is called, which then only copies it out.
  WriteExport(path, sweeps, [&](std::ostream& out) {
    out.write(table.data(), static_cast<std::streamsize>(table.size()));
  });
}

}  // namespace koberlin::measurement
