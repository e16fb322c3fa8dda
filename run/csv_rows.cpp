#include "run/csv_rows.h"

#include "run/numeric_columns.h"

namespace koberlin::run {

void AppendCsvHeader(std::initializer_list<std::string_view> lead, bool transmission,
                     std::string& out) {
  CsvRecord record(out);
  for (const std::string_view name : lead) record.Text(name);
  for (const NumericColumn& column : kNumericColumns) record.Text(column.name);
  if (transmission) {
    for (const std::string_view name : {kGainColumn, kPhaseColumn, kDelayColumn}) record.Text(name);
  }
  record.Text("error");
  record.End();
}

void AppendCsvNumbers(const Result& result, bool transmission, CsvRecord& record) {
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

void AppendCsvTransmission(const Transmission& result, CsvRecord& record) {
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

}  // namespace koberlin::run
