#include "ui/measurement/band_summary.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "bands/summary_text.h"
#include "core/complex.h"
#include "core/float_error.h"
#include "core/reflection.h"

namespace koberlin::measurement {
namespace {

// A double that came from a stored value, stored again: exact, as a Real6 keeps fewer
// bits than a double.
Real6 StoredOf(double x) {
  if (x == 0) return Real6{};
  int exponent = 0;
  const double fraction = std::frexp(std::fabs(x), &exponent);  // in [0.5, 1)
  const Extended magnitude = Extended::FromSignificand(
      static_cast<std::uint64_t>(std::ldexp(fraction, 64)), exponent - 64);
  return Real6::Store(x < 0 ? -magnitude : magnitude);
}

// The stored return loss and VSWR of a reflection coefficient, by the steps the
// calculator takes from it (calc/calculate.cpp); false for a failed sample.
bool StoredFigures(double re, double im, double& return_loss_db, double& vswr) {
  if (std::isnan(re) || std::isnan(im)) return false;
  try {
    const TComplex polar = RectToPolar({StoredOf(re), StoredOf(im)});
    return_loss_db = Real6::Store(Log10(polar.Re).Load() * -20).ToDouble();
    vswr = PolarGammaToVSWR(polar).Re.ToDouble();
    return true;
  } catch (const FloatingPointError&) {
    return false;
  }
}

}  // namespace

std::vector<bands::PortSummary> SummariseBand(const Sweep& sweep, bands::Limit limit, double low_hz,
                                              double high_hz) {
  std::vector<bands::PortSummary> ports;
  const std::vector<double>& hz = sweep.frequency_hz;
  const auto begin = std::lower_bound(hz.begin(), hz.end(), low_hz);
  const auto end = std::upper_bound(begin, hz.end(), high_hz);
  if (begin == end) return ports;
  ports.assign(sweep.reflections.size(), bands::PortSummary(limit));
  const ExtendedScope scope;
  for (std::size_t p = 0; p < ports.size(); ++p) {
    const Trace& trace = sweep.reflections[p];
    for (auto it = begin; it != end; ++it) {
      const std::size_t i = static_cast<std::size_t>(it - hz.begin());
      double return_loss_db = 0;
      double vswr = 0;
      if (StoredFigures(trace.re[i], trace.im[i], return_loss_db, vswr)) {
        ports[p].Add(*it, return_loss_db, vswr);
      } else {
        ports[p].AddFailed(*it);
      }
    }
    ports[p].Finish();
  }
  return ports;
}

std::string HertzText(double hertz) {
  std::string text;
  bands::AppendHertz(hertz, text);
  return text;
}

std::string SummaryText(bands::Limit limit, std::span<const Sweep> sweeps,
                        std::span<const std::vector<bands::PortSummary>> summaries) {
  const bands::SummaryWords words(limit);
  std::string out;
  for (std::size_t s = 0; s < summaries.size(); ++s) {
    if (sweeps.size() > 1) {
      if (s != 0) out += '\n';
      out.append("==> ").append(sweeps[s].file).append(" <==\n");
    }
    if (summaries[s].empty()) out += "no samples\n";
    for (std::size_t p = 0; p < summaries[s].size(); ++p)
      words.AppendPort(p + 1, summaries[s][p], out, [] {});
  }
  return out;
}

}  // namespace koberlin::measurement
