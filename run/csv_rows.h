#pragma once
// The rows of --csv: a run's numbers in the columns of run/numeric_columns.h, then the
// error; a sweep's rows lead with the frequency and the port (and the file, when there are
// several).

#include <initializer_list>
#include <string>
#include <string_view>

#include "records/csv_record.h"
#include "run/result.h"
#include "run/sweep_sample.h"
#include "run/transmission_run.h"

namespace koberlin::run {

// The lead columns' names, then those of the numbers (a transmission's with
// `transmission`) and the error.
void AppendCsvHeader(std::initializer_list<std::string_view> lead, bool transmission,
                     std::string& out);

// The numbers and the error, which end a record; a transmission's columns, with
// `transmission`, stay empty on a reflection's row.
void AppendCsvNumbers(const Result& result, bool transmission, records::CsvRecord& record);

// A transmission's row: the reflection's numbers empty, then its own; a delay that could
// not be formed (a one-frequency file, a failed neighbour) is empty too.
void AppendCsvTransmission(const Transmission& result, records::CsvRecord& record);

// A sweep's header, and a row of a port or of a transmission, whose port column reads
// "21" for S21; the file leads each row with `several_files`.
void AppendSweepCsvHeader(bool several_files, bool transmission, std::string& out);
void AppendSweepCsvRow(const SweepSample& sample, bool several_files, bool transmission,
                       std::string& out);
void AppendTransmissionCsvRow(const TransmissionSample& sample, bool several_files,
                              std::string& out);

}  // namespace koberlin::run
