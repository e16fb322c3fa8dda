#include "run/row_reading.h"

#include <string>

#include "io/streams.h"
#include "touchstone/file_error.h"

namespace koberlin::run {

void ReadRows(touchstone::Reader& reader, RowSink& sink) {
  touchstone::Point row;
  std::string hertz;
  try {
    while (reader.Next(row)) {
      hertz.clear();
      row.frequency.AppendHertz(hertz);
      sink.AddRow(reader, row, hertz);
    }
  } catch (const touchstone::FileError&) {
    sink.EndRows(reader);
    throw;
  } catch (const io::StreamError&) {
    sink.EndRows(reader);
    throw;
  }
  sink.EndRows(reader);
}

}  // namespace koberlin::run
