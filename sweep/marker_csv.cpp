/*
 * Builds the marker table CSV as one string: a header, then for each marker its letter, escaped
 * file path, frequency and port, followed by the converter's numbers for that sample.
 */
#include "sweep/marker_csv.h"

#include <algorithm>

#include "run/csv_rows.h"
#include "sweep/marker_row.h"
#include "sweep/sample_result.h"
#include "text/excerpt.h"

namespace koberlin::sweep {

std::string MarkerTableCsv(std::span<const Sweep> sweeps, std::span<const Marker> markers) {
  // A single transmission marker adds the transmission columns to the header, and this flag is
  // passed on to the numbers of the reflection rows.
  const bool transmission = std::any_of(
      markers.begin(), markers.end(), [](const Marker& marker) { return marker.at.transmission; });
  std::string out;
  run::AppendCsvHeader({"marker", "file", "frequency_hz", "port"}, transmission, out);
  for (const Marker& marker : markers) {
    const SampleRef& at = marker.at;
    const Sweep& sweep = sweeps[at.sweep];
    records::CsvRecord record(out);
    record.Text(std::string(1, marker.letter));
    record.Text(Escaped(sweep.file));
    record.Text(FrequencyText(sweep, at.sample));
    record.Text(PortText(sweep, at));
    if (at.transmission) {
      run::AppendCsvTransmission(TransmissionResult(sweep, at.trace, at.sample), record);
    } else {
      run::AppendCsvNumbers(SampleResult(sweep, at.trace, at.sample), transmission, record);
    }
  }
  return out;
}

}  // namespace koberlin::sweep
