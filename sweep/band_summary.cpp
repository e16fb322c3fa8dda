#include "sweep/band_summary.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "bands/summary_text.h"
#include "core/complex.h"
#include "core/float_error.h"
#include "core/reflection.h"
#include "text/frequency_text.h"

namespace koberlin::sweep {
namespace {

// Samples between two looks at the caller's stop flag.
constexpr std::size_t kStopCheckSamples = 4096;

// The frequencies of `hz` from `low_hz` to `high_hz`, both included.
std::pair<std::vector<double>::const_iterator, std::vector<double>::const_iterator> InBand(
    const std::vector<double>& hz, double low_hz, double high_hz) {
  const auto begin = std::lower_bound(hz.begin(), hz.end(), low_hz);
  return {begin, std::upper_bound(begin, hz.end(), high_hz)};
}

// The stored return loss and VSWR of a reflection coefficient, by the steps the
// calculator takes from it (calc/calculate.cpp); false for a failed sample.
bool StoredFigures(double re, double im, double& return_loss_db, double& vswr) {
  if (std::isnan(re) || std::isnan(im)) return false;
  try {
    const TComplex polar = RectToPolar({Real6::FromDouble(re), Real6::FromDouble(im)});
    return_loss_db = Real6::Store(Log10(polar.Re).Load() * -20).ToDouble();
    vswr = PolarGammaToVSWR(polar).Re.ToDouble();
    return true;
  } catch (const FloatingPointError&) {
    return false;
  }
}

}  // namespace

std::vector<bands::PortSummary> SummariseBand(const Sweep& sweep, bands::Limit limit, double low_hz,
                                              double high_hz, const std::atomic<bool>* stop) {
  std::vector<bands::PortSummary> ports;
  const std::vector<double>& hz = sweep.frequency_hz;
  const auto [begin, end] = InBand(hz, low_hz, high_hz);
  if (begin == end) return ports;
  ports.assign(sweep.reflections.size(), bands::PortSummary(limit));
  const ExtendedScope scope;
  for (std::size_t p = 0; p < ports.size(); ++p) {
    const Trace& trace = sweep.reflections[p];
    for (auto it = begin; it != end; ++it) {
      const std::size_t i = static_cast<std::size_t>(it - hz.begin());
      if (stop && i % kStopCheckSamples == 0 && stop->load(std::memory_order_relaxed)) return ports;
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

std::size_t BandSamples(std::span<const Sweep> sweeps, double low_hz, double high_hz) {
  std::size_t samples = 0;
  for (const Sweep& sweep : sweeps) {
    const auto [begin, end] = InBand(sweep.frequency_hz, low_hz, high_hz);
    samples += static_cast<std::size_t>(end - begin) * sweep.reflections.size();
  }
  return samples;
}

std::string HertzText(double hertz) {
  std::string text;
  AppendHertz(hertz, kSummaryHertz, text);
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

std::string BandSummaryText(std::span<const Sweep> sweeps, bands::Limit limit, double low_hz,
                            double high_hz, const std::atomic<bool>* stop) {
  std::vector<std::vector<bands::PortSummary>> summaries;
  summaries.reserve(sweeps.size());
  for (const Sweep& sweep : sweeps)
    summaries.push_back(SummariseBand(sweep, limit, low_hz, high_hz, stop));
  return SummaryText(limit, sweeps, summaries);
}

}  // namespace koberlin::sweep
