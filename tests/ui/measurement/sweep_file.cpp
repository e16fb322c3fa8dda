#include "tests/ui/measurement/sweep_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <limits>
#include <stdexcept>

#include "core/float_error.h"
#include "io/line_reader.h"
#include "io/streams.h"
#include "run/sample_run.h"
#include "sweep/sweep.h"
#include "touchstone/reader.h"

namespace koberlin::measurement {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

void Append(sweep::Trace& trace, double re, double im) {
  trace.re.push_back(re);
  trace.im.push_back(im);
}

}  // namespace

sweep::Sweep ReadSweep(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw std::runtime_error("cannot open " + path);
  io::FdInput input(fd, path);
  io::LineReader lines(
      input, [] {}, touchstone::FileLineOptions(path));
  touchstone::Reader reader(touchstone::LinesFrom(lines), path);
  reader.KeepTransmissions();
  sweep::Sweep sweep;
  sweep.file = path;
  touchstone::Point point;
  run::Result result;
  std::string hertz;
  const ExtendedScope scope;
  try {
    while (reader.Next(point)) {
      const touchstone::Header& header = reader.header();
      hertz.clear();
      point.frequency.AppendHertz(hertz);
      double hz = kNaN;
      std::from_chars(hertz.data(), hertz.data() + hertz.size(), hz);
      sweep.frequency_hz.push_back(hz);
      sweep.reflections.resize(header.ports);
      for (std::size_t p = 0; p < header.ports; ++p) {
        sweep.reflections[p].to = sweep.reflections[p].from = p;
        run::RunSample(header, p, point.reflections[p], result, run::Texts::kSkipped);
        if (result.failed()) {
          Append(sweep.reflections[p], kNaN, kNaN);
        } else {
          Append(sweep.reflections[p], result.values.ReflCoeff.Re.ToDouble(),
                 result.values.ReflCoeff.Im.ToDouble());
        }
      }
      sweep.transmissions.resize(point.transmissions.size());
      for (std::size_t t = 0; t < point.transmissions.size(); ++t) {
        const touchstone::MatrixPlace place = touchstone::TransmissionPlace(t, header.ports);
        sweep.transmissions[t].to = place.row;
        sweep.transmissions[t].from = place.column;
        try {
          const TComplex value = run::SampleValue(header.format, point.transmissions[t]);
          Append(sweep.transmissions[t], value.Re.ToDouble(), value.Im.ToDouble());
        } catch (const FloatingPointError&) {
          Append(sweep.transmissions[t], kNaN, kNaN);
        }
      }
    }
  } catch (...) {
    close(fd);
    throw;
  }
  close(fd);
  return sweep;
}

}  // namespace koberlin::measurement
