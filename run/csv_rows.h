#pragma once
// The rows of --csv: a run's numbers in the columns of run/numeric_columns.h, then the
// error, after whatever columns lead them.

#include <initializer_list>
#include <string>
#include <string_view>

#include "run/csv_writer.h"
#include "run/result.h"
#include "run/transmission_run.h"

namespace koberlin::run {

// The lead columns' names, then those of the numbers (a transmission's with
// `transmission`) and the error.
void AppendCsvHeader(std::initializer_list<std::string_view> lead, bool transmission,
                     std::string& out);

// The numbers and the error, which end a record; a transmission's columns, with
// `transmission`, stay empty on a reflection's row.
void AppendCsvNumbers(const Result& result, bool transmission, CsvRecord& record);

// A transmission's row: the reflection's numbers empty, then its own; a delay that could
// not be formed (a one-frequency file, a failed neighbour) is empty too.
void AppendCsvTransmission(const Transmission& result, CsvRecord& record);

}  // namespace koberlin::run
