#include "cli/numeric_forms.h"

#include <string_view>

#include "records/csv_record.h"
#include "records/json_object.h"
#include "run/csv_rows.h"
#include "run/numeric_columns.h"

namespace koberlin::cli {
namespace {

// The numbers and the error, which end an object; no error is null.
void AppendJsonNumbers(const run::Result& result, records::JsonObject& object) {
  for (const run::NumericColumn& column : run::kNumericColumns) {
    if (result.failed()) {
      object.Null(column.name);
    } else {
      object.Number(column.name, column.value(result));
    }
  }
  if (result.failed()) {
    object.Text("error", result.error);
  } else {
    object.Null("error");
  }
  object.End();
}

class CsvEntryForm final : public EntryForm {
 public:
  explicit CsvEntryForm(TCalcMode mode) : entry_(QuantityOf(InputSlotOf(mode))) {}
  void StartRun(std::string& out) override { run::AppendCsvHeader({"entry"}, false, out); }
  void Add(const std::string&, const run::Result& result, bool, std::string& out) override {
    records::CsvRecord record(out);
    record.Text(result.text(entry_));
    run::AppendCsvNumbers(result, false, record);
  }
  bool TellsErrors() const override { return false; }

 private:
  Quantity entry_;
};

class JsonEntryForm final : public EntryForm {
 public:
  explicit JsonEntryForm(TCalcMode mode) : entry_(QuantityOf(InputSlotOf(mode))) {}
  void StartRun(std::string&) override {}
  void Add(const std::string&, const run::Result& result, bool, std::string& out) override {
    records::JsonObject object(out);
    object.Text("entry", result.text(entry_));
    AppendJsonNumbers(result, object);
  }
  bool TellsErrors() const override { return false; }

 private:
  Quantity entry_;
};

class CsvSweepForm final : public SweepForm {
 public:
  CsvSweepForm(bool several_files, bool transmission)
      : several_files_(several_files), transmission_(transmission) {}
  // Even a run without a single row says what its rows would hold.
  void StartRun(std::string& out) override {
    run::AppendSweepCsvHeader(several_files_, transmission_, out);
  }
  void Add(const SweepSample& sample, std::string& out) override {
    run::AppendSweepCsvRow(sample, several_files_, transmission_, out);
  }
  void AddTransmission(const TransmissionSample& sample, std::string& out) override {
    run::AppendTransmissionCsvRow(sample, several_files_, out);
  }
  bool TellsErrors() const override { return false; }
  bool ShowsTexts() const override { return false; }

 private:
  bool several_files_;
  bool transmission_;
};

class JsonSweepForm final : public SweepForm {
 public:
  explicit JsonSweepForm(bool several_files) : several_files_(several_files) {}
  void Add(const SweepSample& sample, std::string& out) override {
    records::JsonObject object(out);
    if (several_files_) object.Text("file", sample.file);
    // The frequency in hertz is written as the file gives it, a decimal of any length.
    object.Raw("frequency_hz", sample.frequency);
    object.Integer("port", sample.port + 1);
    AppendJsonNumbers(sample.result, object);
  }
  // A transmission names its two ports, "to" and "from", where a reflection has "port".
  void AddTransmission(const TransmissionSample& sample, std::string& out) override {
    records::JsonObject object(out);
    if (several_files_) object.Text("file", sample.file);
    object.Raw("frequency_hz", sample.frequency);
    object.Integer("to", sample.to + 1);
    object.Integer("from", sample.from + 1);
    const run::Transmission& result = sample.result;
    const bool delayed = !result.failed() && !result.delay_text.empty();
    if (result.failed()) {
      object.Null(run::kGainColumn);
      object.Null(run::kPhaseColumn);
    } else {
      object.Number(run::kGainColumn, result.gain_db);
      object.Number(run::kPhaseColumn, result.phase_deg);
    }
    if (delayed) {
      object.Number(run::kDelayColumn, result.delay_s);
    } else {
      object.Null(run::kDelayColumn);
    }
    if (result.failed()) {
      object.Text("error", result.error);
    } else {
      object.Null("error");
    }
    object.End();
  }
  bool TellsErrors() const override { return false; }
  bool ShowsTexts() const override { return false; }

 private:
  bool several_files_;
};

}  // namespace

std::unique_ptr<EntryForm> MakeCsvEntryForm(TCalcMode mode) {
  return std::make_unique<CsvEntryForm>(mode);
}

std::unique_ptr<EntryForm> MakeJsonEntryForm(TCalcMode mode) {
  return std::make_unique<JsonEntryForm>(mode);
}

std::unique_ptr<SweepForm> MakeCsvSweepForm(bool several_files, bool transmission) {
  return std::make_unique<CsvSweepForm>(several_files, transmission);
}

std::unique_ptr<SweepForm> MakeJsonSweepForm(bool several_files) {
  return std::make_unique<JsonSweepForm>(several_files);
}

}  // namespace koberlin::cli
