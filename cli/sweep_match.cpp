#include "cli/sweep_match.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "core/float_error.h"
#include "io/line_reader.h"
#include "matching/e_series.h"
#include "matching/entry_match.h"
#include "matching/line.h"
#include "run/sample_run.h"
#include "text/format_eng.h"
#include "text/frequency_text.h"
#include "touchstone/file_error.h"
#include "touchstone/reader.h"

namespace koberlin::cli {
namespace {

using matching::BuiltNetwork;
using matching::Element;
using matching::Part;

// The sample the design uses: its row and its frequency, in hertz as written and as a
// double for the distance.
struct Nearest {
  touchstone::Point point;
  std::string hertz;
  double distance = std::numeric_limits<double>::infinity();
  bool found = false;
};

double HertzValue(const std::string& hertz) {
  double value = std::numeric_limits<double>::infinity();
  std::from_chars(hertz.data(), hertz.data() + hertz.size(), value);
  return value;
}

std::string PartText(Element element) {
  return FormatEng(element.value, 3,
                   element.part == Part::kInductor ? Unit::kHenries : Unit::kFarads);
}

// "series 3.300 nH next to the load, then shunt 1.200 pF", or a lone part.
std::string NetworkText(const BuiltNetwork& network) {
  const std::string series = "series " + PartText(network.series);
  const std::string shunt = "shunt " + PartText(network.shunt);
  if (network.shunt.part == Part::kNone) return series + " alone";
  if (network.series.part == Part::kNone) return shunt + " alone";
  return network.topology == matching::Topology::kSeriesFirst
             ? series + " next to the load, then " + shunt
             : shunt + " next to the load, then " + series;
}

// The network of one port, or why there is none.
std::optional<BuiltNetwork> Design(const Options& options, const touchstone::Header& header,
                                   std::size_t port, const Nearest& nearest, std::string& why,
                                   std::string& how) {
  const touchstone::Entry& entry = nearest.point.reflections[port];
  // The sample is refused as the same load typed would be: an open or an active load
  // reads as the stand-in impedance 1e12 ohms, which a network would match instead.
  run::Result sample;
  run::RunSample(header, port, entry, sample, run::Texts::kSkipped);
  why = matching::UnmatchedLoad(
      sample.values, sample.error, header.parameter == touchstone::Parameter::S ? cmReflCoeff : cmImpedance);
  if (!why.empty()) return std::nullopt;
  try {
    const TComplex z0 = run::PortReference(header, port);
    const TComplex load = run::SampleImpedance(header, entry, z0);
    const Real6 frequency = run::StoredHertz(nearest.hertz);
    const std::vector<matching::LNetwork> networks = matching::DesignLNetworks(load, z0, frequency);
    // The sample's own reflection decides too, as it does for a typed entry.
    matching::MatchablePolarGamma(sample.values.ReflCoeff);
    if (networks.empty()) {
      why = "the load is Z0 there already: no network to apply";
      return std::nullopt;
    }
    if (options.network > networks.size()) {
      why = "network " + std::to_string(options.network) + " asked for, and only " +
            std::to_string(networks.size()) + (networks.size() == 1 ? " was" : " were") + " found";
      return std::nullopt;
    }
    const std::vector<matching::StandardNetwork> ranked =
        matching::WithStandardParts(networks, options.series, load, z0, frequency);
    const matching::StandardNetwork& chosen = ranked[options.network - 1];
    BuiltNetwork built{chosen.ideal.topology, chosen.ideal.series, chosen.ideal.shunt};
    if (options.standard_parts) {
      if (chosen.result.failed()) {
        why = "its " + std::string(matching::SeriesName(options.series)) +
              " parts: " + chosen.result.error;
        return std::nullopt;
      }
      built.series = chosen.series;
      built.shunt = chosen.shunt;
    }
    how = "network " + std::to_string(options.network) + " of " + std::to_string(networks.size()) +
          (options.standard_parts
               ? " in " + std::string(matching::SeriesName(options.series)) + " parts"
               : "") +
          ": " + NetworkText(built);
    return built;
  } catch (const std::invalid_argument& e) {  // MatchRefused among them
    why = e.what();
  } catch (const FloatingPointError& e) {
    why = ShownMessage(e);
  }
  return std::nullopt;
}

}  // namespace

SweepMatch MatchSweep(const Options& options, io::Input& in, const std::string& shown_name,
                      const std::string& ports_hint, const std::function<void()>& before_read) {
  io::LineReader lines(in, before_read, touchstone::FileLineOptions(shown_name));
  touchstone::Reader reader(touchstone::LinesFrom(lines), shown_name, options.ports, ports_hint);
  const double asked = *options.match_hz;
  Nearest nearest;
  touchstone::Point point;
  std::string hertz;
  try {
    while (reader.Next(point)) {
      hertz.clear();
      point.frequency.AppendHertz(hertz);
      const double distance = std::fabs(HertzValue(hertz) - asked);
      if (!nearest.found || distance < nearest.distance) {
        std::swap(nearest.point, point);
        std::swap(nearest.hertz, hertz);
        nearest.distance = distance;
        nearest.found = true;
      }
    }
  } catch (const touchstone::FileError&) {
    // Told where the file is written.
  }
  SweepMatch match;
  if (!nearest.found) return match;
  const std::string where = "at " + HertzText(HertzValue(nearest.hertz), kDrawingHertz) +
                            " (the sample nearest to " + HertzText(asked, kDrawingHertz) + ")";
  const touchstone::Header& header = reader.header();
  for (std::size_t port = 0; port < nearest.point.reflections.size(); ++port) {
    std::string why;
    std::string how;
    match.networks.push_back(Design(options, header, port, nearest, why, how));
    const std::string head = shown_name + " port " + std::to_string(port + 1) + ": ";
    if (match.networks.back()) {
      match.told.push_back(head + "matched " + where + " with " + how);
    } else {
      match.told.push_back(head + "not matched " + where + ": " + why);
      match.refused = true;
    }
  }
  return match;
}

}  // namespace koberlin::cli
