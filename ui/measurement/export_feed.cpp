/*
 * Turns the window's sweeps into sink calls for export. For each file it calls StartFile, then for
 * each frequency adds a row per reflection port and, when asked, a row per transmission path, then
 * calls EndFile.
 */
#include "ui/measurement/export_feed.h"

#include <string>

#include "run/result.h"
#include "run/transmission_run.h"
#include "text/excerpt.h"
#include "ui/measurement/sample_result.h"

namespace koberlin::measurement {

void FeedSweeps(std::span<const Sweep> sweeps, run::SweepSink& sink, bool transmissions) {
  for (const Sweep& sweep : sweeps) {
    // Escaped once per sweep, not once per row.
    const std::string shown = Escaped(sweep.file);
    const touchstone::Header& header = sweep.record.header;
    // With more than nine ports, two-digit port numbers would run together, so `to` and `from` are
    // split by a comma. Port 10 to 1 gives "10,1"; port 2 to 1 with four ports gives "21".
    const bool wide = sweep.reflections.size() > 9;  // "10,1" rather than "101"
    sink.StartFile();
    for (std::size_t s = 0; s < sweep.frequency_hz.size(); ++s) {
      // Formatted once per frequency and shared by every port's row.
      const std::string frequency = FrequencyText(sweep, s);
      for (std::size_t port = 0; port < sweep.reflections.size(); ++port) {
        const run::Result result = SampleResult(sweep, port, s);
        // Ports are shown counted from 1.
        const std::string port_text = std::to_string(port + 1);
        sink.Add({shown, header, frequency, port, port_text, result});
      }
      if (!transmissions) continue;
      for (std::size_t t = 0; t < sweep.transmissions.size(); ++t) {
        const Trace& trace = sweep.transmissions[t];
        const run::Transmission result = TransmissionResult(sweep, t, s);
        const std::string path =
            std::to_string(trace.to + 1) + (wide ? "," : "") + std::to_string(trace.from + 1);
        sink.AddTransmission({shown, header, frequency, trace.to, trace.from, path, result});
      }
    }
    sink.EndFile();
  }
}

}  // namespace koberlin::measurement
