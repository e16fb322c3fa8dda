/*
 * Drives a run::SweepSink through every sample of the open sweeps in the converter's order. For
 * each file it calls StartFile, then for each frequency feeds every reflection and, if asked,
 * every transmission, then calls EndFile. Each sample's result is computed by SampleResult or
 * TransmissionResult as that sample is fed.
 */
#include "sweep/export_feed.h"

#include <string>

#include "run/result.h"
#include "run/transmission_run.h"
#include "sweep/marker_row.h"
#include "sweep/sample_result.h"
#include "text/excerpt.h"

namespace koberlin::sweep {
namespace {

void FeedReflection(const Sweep& sweep, const std::string& shown, const std::string& frequency,
                    std::size_t port, std::size_t sample, run::SweepSink& sink,
                    run::Texts texts = run::Texts::kWritten) {
  const run::Result result = SampleResult(sweep, port, sample, texts);
  // Written ports are numbered from 1; `port` itself stays zero-based in the sample.
  const std::string port_text = std::to_string(port + 1);
  sink.Add({shown, sweep.record.header, frequency, port, port_text, result});
}

void FeedTransmission(const Sweep& sweep, const std::string& shown, const std::string& frequency,
                      std::size_t t, std::size_t sample, run::SweepSink& sink) {
  const Trace& trace = sweep.transmissions[t];
  const run::Transmission result = TransmissionResult(sweep, t, sample);
  // PortText reads only the transmission flag and the trace index here, so the sweep index of 0 is
  // never used.
  const std::string path = PortText(sweep, {0, true, t, sample});
  sink.AddTransmission({shown, sweep.record.header, frequency, trace.to, trace.from, path, result});
}

}  // namespace

void FeedSweeps(std::span<const Sweep> sweeps, run::SweepSink& sink, bool transmissions,
                run::Texts texts) {
  for (const Sweep& sweep : sweeps) {
    // The escaped name is computed once per file, since every row of that file repeats it.
    const std::string shown = Escaped(sweep.file);
    sink.StartFile();
    for (std::size_t s = 0; s < sweep.frequency_hz.size(); ++s) {
      const std::string frequency = FrequencyText(sweep, s);
      for (std::size_t port = 0; port < sweep.reflections.size(); ++port) {
        FeedReflection(sweep, shown, frequency, port, s, sink, texts);
      }
      if (!transmissions) continue;
      for (std::size_t t = 0; t < sweep.transmissions.size(); ++t) {
        FeedTransmission(sweep, shown, frequency, t, s, sink);
      }
    }
    sink.EndFile();
  }
}

}  // namespace koberlin::sweep
