#include "run/csv_rows.h"

#include "run/numeric_columns.h"

namespace koberlin::run {

void AppendCsvHeader(std::initializer_list<std::string_view> lead, bool transmission,
                     std::string& out) {
  records::CsvRecord record(out);
  for (const std::string_view name : lead) record.Text(name);
  for (const NumericColumn& column : kNumericColumns) record.Text(column.name);
  if (transmission) {
    for (const std::string_view name : {kGainColumn, kPhaseColumn, kDelayColumn}) record.Text(name);
  }
  record.Text("error");
  record.End();
}

void AppendCsvNumbers(const Result& result, bool transmission, records::CsvRecord& record) {
  for (const NumericColumn& column : kNumericColumns) {
    if (result.failed()) {
      record.Empty();
    } else {
      record.Number(column.value(result));
    }
  }
  if (transmission) {
    for (int c = 0; c < 3; ++c) record.Empty();
  }
  record.Text(result.error);
  record.End();
}

void AppendCsvTransmission(const Transmission& result, records::CsvRecord& record) {
  for (std::size_t c = 0; c < kNumericColumns.size(); ++c) record.Empty();
  const bool delayed = !result.failed() && !result.delay_text.empty();
  if (result.failed()) {
    record.Empty();
    record.Empty();
  } else {
    record.Number(result.gain_db);
    record.Number(result.phase_deg);
  }
  if (delayed) {
    record.Number(result.delay_s);
  } else {
    record.Empty();
  }
  record.Text(result.error);
  record.End();
}

void AppendSweepCsvHeader(bool several_files, bool transmission, std::string& out) {
  if (several_files) {
    AppendCsvHeader({"file", "frequency_hz", "port"}, transmission, out);
  } else {
    AppendCsvHeader({"frequency_hz", "port"}, transmission, out);
  }
}

void AppendSweepCsvRow(const SweepSample& sample, bool several_files, bool transmission,
                       std::string& out) {
  records::CsvRecord record(out);
  if (several_files) record.Text(sample.file);
  record.Text(sample.frequency);
  record.Text(sample.port_text);
  AppendCsvNumbers(sample.result, transmission, record);
}

void AppendTransmissionCsvRow(const TransmissionSample& sample, bool several_files,
                              std::string& out) {
  records::CsvRecord record(out);
  if (several_files) record.Text(sample.file);
  record.Text(sample.frequency);
  record.Text(sample.path_text);
  AppendCsvTransmission(sample.result, record);
}

}  // namespace koberlin::run
