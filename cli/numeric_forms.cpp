#include "cli/numeric_forms.h"

#include <initializer_list>
#include <string_view>

#include "cli/csv_writer.h"
#include "cli/json_writer.h"
#include "run/numeric_columns.h"

namespace koberlin::cli {
namespace {

// The lead columns' names, then those of the numbers and the error.
void AppendCsvHeader(std::initializer_list<std::string_view> lead, std::string& out) {
  CsvRecord record(out);
  for (const std::string_view name : lead) record.Text(name);
  for (const run::NumericColumn& column : run::kNumericColumns) record.Text(column.name);
  record.Text("error");
  record.End();
}

// The numbers and the error, which end a record.
void AppendCsvNumbers(const run::Result& result, CsvRecord& record) {
  for (const run::NumericColumn& column : run::kNumericColumns) {
    if (result.failed()) {
      record.Empty();
    } else {
      record.Number(column.value(result));
    }
  }
  record.Text(result.error);
  record.End();
}

// The numbers and the error, which end an object; no error is null.
void AppendJsonNumbers(const run::Result& result, JsonObject& object) {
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
  void StartRun(std::string& out) override { AppendCsvHeader({"entry"}, out); }
  void Add(const std::string& entry, const run::Result& result, bool, std::string& out) override {
    CsvRecord record(out);
    record.Text(entry);
    AppendCsvNumbers(result, record);
  }
  bool TellsErrors() const override { return false; }
};

class JsonEntryForm final : public EntryForm {
 public:
  void StartRun(std::string&) override {}
  void Add(const std::string& entry, const run::Result& result, bool, std::string& out) override {
    JsonObject object(out);
    object.Text("entry", entry);
    AppendJsonNumbers(result, object);
  }
  bool TellsErrors() const override { return false; }
};

class CsvSweepForm final : public SweepForm {
 public:
  explicit CsvSweepForm(bool several_files) : several_files_(several_files) {}
  // Even a run without a single row says what its rows would hold.
  void StartRun(std::string& out) override {
    if (several_files_) {
      AppendCsvHeader({"file", "frequency_hz", "port"}, out);
    } else {
      AppendCsvHeader({"frequency_hz", "port"}, out);
    }
  }
  void Add(const SweepSample& sample, std::string& out) override {
    CsvRecord record(out);
    if (several_files_) record.Text(sample.file);
    record.Text(sample.frequency);
    record.Text(sample.port_text);
    AppendCsvNumbers(sample.result, record);
  }
  bool TellsErrors() const override { return false; }

 private:
  bool several_files_;
};

class JsonSweepForm final : public SweepForm {
 public:
  explicit JsonSweepForm(bool several_files) : several_files_(several_files) {}
  void Add(const SweepSample& sample, std::string& out) override {
    JsonObject object(out);
    if (several_files_) object.Text("file", sample.file);
    // The frequency in hertz is written as the file gives it, a decimal of any length.
    object.Raw("frequency_hz", sample.frequency);
    object.Integer("port", sample.port + 1);
    AppendJsonNumbers(sample.result, object);
  }
  bool TellsErrors() const override { return false; }

 private:
  bool several_files_;
};

}  // namespace

std::unique_ptr<EntryForm> MakeCsvEntryForm() {
  return std::make_unique<CsvEntryForm>();
}

std::unique_ptr<EntryForm> MakeJsonEntryForm() {
  return std::make_unique<JsonEntryForm>();
}

std::unique_ptr<SweepForm> MakeCsvSweepForm(bool several_files) {
  return std::make_unique<CsvSweepForm>(several_files);
}

std::unique_ptr<SweepForm> MakeJsonSweepForm(bool several_files) {
  return std::make_unique<JsonSweepForm>(several_files);
}

}  // namespace koberlin::cli
