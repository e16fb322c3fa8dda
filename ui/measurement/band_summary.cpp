#include "ui/measurement/band_summary.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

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

// The converter's table (cli/summary_table.cpp), which this library may not link: the
// same figures in the same words, so that the panel reads as `--summary` does.
void AppendFixed(double value, int decimals, std::string& out) {
  std::array<char, 64> digits{};
  const auto [end, ec] = std::to_chars(digits.data(), digits.data() + digits.size(), value,
                                       std::chars_format::fixed, decimals);
  out.append(digits.data(), ec == std::errc() ? end : digits.data());
}

void AppendHertz(double hertz, std::string& out) {
  struct Prefix {
    double scale;
    const char* unit;
  };
  constexpr std::array<Prefix, 5> kPrefixes{
      {{1e12, " THz"}, {1e9, " GHz"}, {1e6, " MHz"}, {1e3, " kHz"}, {1, " Hz"}}};
  Prefix prefix = kPrefixes.back();
  for (const Prefix& p : kPrefixes) {
    if (std::fabs(hertz) >= p.scale) {
      prefix = p;
      break;
    }
  }
  const double scaled = hertz / prefix.scale;
  const int whole_digits =
      scaled == 0 ? 1 : static_cast<int>(std::floor(std::log10(std::fabs(scaled)))) + 1;
  const std::size_t start = out.size();
  AppendFixed(scaled, std::max(0, 6 - whole_digits), out);
  if (out.find('.', start) != std::string::npos) {
    out.erase(out.find_last_not_of('0') + 1);
    if (out.back() == '.') out.pop_back();
  }
  out += prefix.unit;
}

constexpr std::string_view kWorst = "worst return loss";

void AppendCaption(std::string_view caption, std::size_t width, std::string& out) {
  out.append("  ").append(caption).append(width - caption.size(), ' ');
}

void AppendExtreme(std::string_view caption, std::size_t width, const bands::Extreme& extreme,
                   std::string& out) {
  AppendCaption(caption, width, out);
  AppendFixed(extreme.return_loss_db, 3, out);
  out += " dB at ";
  AppendHertz(extreme.hertz, out);
  out += " (VSWR ";
  AppendFixed(extreme.vswr, 3, out);
  out += ")\n";
}

void AppendPort(std::size_t number, const bands::PortSummary& port, std::string_view limit_caption,
                std::size_t width, std::string& out) {
  out.append("Port ").append(std::to_string(number)).append(": ");
  AppendHertz(port.low_hz(), out);
  out += " to ";
  AppendHertz(port.high_hz(), out);
  out.append(", ").append(std::to_string(port.samples()));
  out += port.samples() == 1 ? " sample" : " samples";
  if (port.failed() != 0) out.append(", ").append(std::to_string(port.failed())).append(" failed");
  out += '\n';
  if (!port.has_figures()) return;
  AppendExtreme(kWorst, width, port.worst(), out);
  AppendExtreme("best match", width, port.best(), out);
  AppendCaption(limit_caption, width, out);
  if (port.bands().empty()) out += "no band\n";
  for (std::size_t b = 0; b < port.bands().size(); ++b) {
    const bands::Band& band = port.bands()[b];
    if (b != 0) out.append(width + 2, ' ');
    AppendHertz(band.low_hz, out);
    out += " to ";
    AppendHertz(band.high_hz, out);
    out += ", width ";
    AppendHertz(bands::Width(band), out);
    out += " (";
    AppendFixed(100 * bands::RelativeWidth(band), 2, out);
    out += " %)\n";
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
  AppendHertz(hertz, text);
  return text;
}

std::string SummaryText(bands::Limit limit, std::span<const Sweep> sweeps,
                        std::span<const std::vector<bands::PortSummary>> summaries) {
  std::string caption = limit.kind == bands::Limit::Kind::kVswr ? "VSWR <= " : "return loss >= ";
  std::array<char, 32> digits{};
  caption.append(digits.data(),
                 std::to_chars(digits.data(), digits.data() + digits.size(), limit.value).ptr);
  if (limit.kind == bands::Limit::Kind::kReturnLoss) caption += " dB";
  const std::size_t width = std::max(kWorst.size(), caption.size()) + 2;
  std::string out;
  for (std::size_t s = 0; s < summaries.size(); ++s) {
    if (sweeps.size() > 1) {
      if (s != 0) out += '\n';
      out.append("==> ").append(sweeps[s].file).append(" <==\n");
    }
    if (summaries[s].empty()) out += "no samples\n";
    for (std::size_t p = 0; p < summaries[s].size(); ++p)
      AppendPort(p + 1, summaries[s][p], caption, width, out);
  }
  return out;
}

}  // namespace koberlin::measurement
