#include "cli/options.h"

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>

#include "cli/option_table.h"
#include "text/char_classes.h"
#include "touchstone/reader.h"

namespace koberlin::cli {
namespace {

// "-30", "-.5", "- 30", "-j3": a negative entry rather than a mistyped option.
bool IsDashValue(std::string_view arg) {
  if (arg.size() < 2) return true;  // "" and "-" alone
  using namespace text_class;
  const char c = arg[1];
  return IsDigit(c) || c == '.' || IsBlank(c) || IsImaginaryMarker(c);
}

// The row of "-h" and the like: only switches have a short name.
const OptionRow* FindShortOption(std::string_view arg) {
  if (arg.size() != 2) return nullptr;
  for (const OptionRow& row : OptionRows()) {
    if (row.short_name != 0 && row.short_name == arg[1]) return &row;
  }
  return nullptr;
}

// The rules between options, once every argument has been read.
void CheckTogether(Options& options, const std::vector<const OptionRow*>& given) {
  const auto was_given = [&](std::string_view name) {
    return std::find(given.begin(), given.end(), FindOption(name)) != given.end();
  };
  if (options.csv && options.json) throw UsageError("--csv and --json exclude each other");
  if (options.tsv && (options.csv || options.json)) {
    throw UsageError(std::string(options.csv ? "--csv" : "--json") +
                     " and --tsv exclude each other");
  }
  // A CSV always starts with its header row; JSON Lines name their fields in every line.
  if (options.json && options.header) throw UsageError("--header does not apply to --json");
  if (options.header && !options.tsv && !options.csv) throw UsageError("--header needs --tsv");
  for (const std::string_view chart_option : {"--vswr-circle", "--grid", "--marker"}) {
    if (options.smith.empty() && was_given(chart_option)) {
      throw UsageError(std::string(chart_option) + " needs --smith");
    }
  }
  // Typed entries have no frequency to mark.
  if (options.touchstone_files.empty() && was_given("--marker")) {
    throw UsageError("--marker goes with --touchstone");
  }
  if (options.plot.empty()) {
    for (const char* name : {"--plot-quantity", "--log-frequency"}) {
      if (was_given(name)) throw UsageError(std::string(name) + " goes with --plot");
    }
  }
  if (!options.match_hz) {
    for (const char* name : {"--series", "--velocity-factor", "--network", "--standard-parts"}) {
      if (was_given(name)) throw UsageError(std::string(name) + " goes with --match");
    }
  }
  if (!options.touchstone_files.empty()) {
    // Further arguments are more files, so that a shell pattern names them all. The
    // header and the extras are always part of this output.
    if (was_given("--from")) throw UsageError("--from and --touchstone exclude each other");
    if (was_given("--z0")) {
      throw UsageError("--z0 does not apply to Touchstone files: each gives its own");
    }
    if (options.summary && options.tsv) {
      throw UsageError("--summary and --tsv exclude each other: the summary has rows of its own");
    }
    if (options.plot_quantity == plot::PlotQuantity::kGain) {
      if (!options.transmission) throw UsageError("--plot-quantity gain needs --transmission");
      if (options.vswr_limit || options.rl_limit) {
        throw UsageError(std::string(options.vswr_limit ? "--vswr-limit" : "--rl-limit") +
                         " is a reflection's limit; --plot-quantity gain draws transmissions");
      }
    }
    if (options.summary && options.transmission) {
      throw UsageError(
          "--summary and --transmission exclude each other: the summary tells "
          "the reflections");
    }
    // The network is designed for a port's reflection; what it does to a path between
    // ports depends on how the other ports are terminated, which the file does not say.
    if (options.match_hz && options.transmission) {
      throw UsageError(
          "--match and --transmission exclude each other: the network matches each port's "
          "reflection");
    }
    // The sweep is seen through an L-network, which has no lines.
    if (was_given("--velocity-factor")) {
      throw UsageError(
          "--velocity-factor does not apply to Touchstone files: their sweeps are "
          "matched with L-networks");
    }
    if ((options.vswr_limit || options.rl_limit) && !options.summary && options.plot.empty()) {
      throw UsageError(std::string(options.vswr_limit ? "--vswr-limit" : "--rl-limit") +
                       " goes with --summary or --plot");
    }
    if (options.vswr_limit && options.rl_limit) {
      throw UsageError("--vswr-limit and --rl-limit exclude each other: a band meets one limit");
    }
    options.touchstone_files.insert(options.touchstone_files.end(), options.values.begin(),
                                    options.values.end());
    options.values.clear();
    // Standard input can be read through once only.
    if (std::count(options.touchstone_files.begin(), options.touchstone_files.end(), "-") > 1) {
      throw UsageError("standard input ('-') may be given only once");
    }
    return;
  }
  if (options.ports != 0) throw UsageError("--ports goes with --touchstone");
  if (options.transmission) throw UsageError("--transmission goes with --touchstone");
  // Typed entries are shown with every network; a sweep is matched with one.
  for (const char* name : {"--network", "--standard-parts"}) {
    if (was_given(name)) throw UsageError(std::string(name) + " goes with --touchstone");
  }
  // A TSV line is one entry's texts, read by position: the networks would break its rows.
  if (options.match_hz && options.tsv) {
    throw UsageError("--match with typed entries writes no --tsv: use --csv or --json");
  }
  // Typed entries have no frequencies to pick or to summarise.
  for (const char* name : {"--band", "--summary", "--vswr-limit", "--rl-limit", "--plot"}) {
    if (was_given(name)) {
      throw UsageError(std::string(name) +
                       " goes with --touchstone: typed entries have no frequencies");
    }
  }
  if (!was_given("--from")) throw UsageError("missing --from MODE or --touchstone FILE");
}

// --uncertainty-with writes forms of its own, and its argument is a file exactly when the
// run reads files: a name ending in .sNp, or "-", is no entry, so typing one with --from
// is a slip.
void CheckUncertainty(const Options& options, const std::vector<const OptionRow*>& given) {
  if (options.uncertainty_with.empty()) return;
  const auto was_given = [&](std::string_view name) {
    return std::find(given.begin(), given.end(), FindOption(name)) != given.end();
  };
  if (options.tsv) {
    throw UsageError(
        "--tsv does not apply to --uncertainty-with: --csv and --json give its numbers");
  }
  for (const char* name :
       {"--extras", "--smith", "--match", "--transmission", "--band", "--summary", "--plot"}) {
    if (was_given(name))
      throw UsageError(std::string(name) + " does not apply to --uncertainty-with");
  }
  if (options.touchstone_files.empty()) {
    if (touchstone::PortsFromName(options.uncertainty_with) != 0 ||
        options.uncertainty_with == "-") {
      throw UsageError("--uncertainty-with '" + options.uncertainty_with +
                       "' names a file; with --from it takes the other port's entry, and a "
                       "file goes with --touchstone");
    }
    return;
  }
  if (options.touchstone_files.size() > 1) {
    throw UsageError("--uncertainty-with compares two files: give --touchstone one file");
  }
  if (options.uncertainty_with == "-" && options.touchstone_files.front() == "-") {
    throw UsageError("standard input ('-') may be given only once");
  }
}

}  // namespace

Options ParseOptions(const std::vector<std::string>& args) {
  Options options;
  std::vector<const OptionRow*> given;
  // Rows point into the one table, in its order.
  struct NamedFile {
    const OptionRow* row;
    std::string path;
  };
  std::vector<NamedFile> named;
  bool options_ended = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (!options_ended && arg == "--") {
      options_ended = true;
      continue;
    }
    if (options_ended || arg.rfind('-', 0) != 0 || IsDashValue(arg)) {
      options.values.push_back(arg);
      continue;
    }
    const std::size_t equals = arg.find('=');
    const std::string name = arg.rfind("--", 0) == 0 ? arg.substr(0, equals) : "";
    const OptionRow* row = name.empty() ? FindShortOption(arg) : FindOption(name);
    // A switch takes no value; "--tsv=yes" is no option at all.
    if (row == nullptr || (row->argument.empty() && equals != std::string::npos)) {
      throw UsageError("unknown option '" + arg + "'");
    }
    if (row->once && std::find(given.begin(), given.end(), row) != given.end()) {
      throw UsageError("option " + name + " may be given only once");
    }
    given.push_back(row);
    // The value: after "=", or the next argument.
    std::string value;
    if (!row->argument.empty()) {
      if (equals != std::string::npos) {
        value = arg.substr(equals + 1);
      } else if (i + 1 < args.size()) {
        value = args[++i];
      } else {
        throw UsageError("option " + name + " needs a value");
      }
    }
    row->handle(options, value);
    if (row->file != FileUse::kNone) named.push_back({row, value});
  }
  // The further arguments are more files of the option that takes them, when it is given.
  const std::vector<std::string> further = options.values;
  if (!options.help && !options.version) {
    CheckTogether(options, given);
    CheckUncertainty(options, given);
  }
  for (const OptionRow* row : given) {
    if (!row->repeats || row->file == FileUse::kNone) continue;
    for (const std::string& path : further) named.push_back({row, path});
    break;
  }
  std::stable_sort(named.begin(), named.end(), [](const NamedFile& a, const NamedFile& b) {
    return std::less<>()(a.row, b.row);
  });
  for (const NamedFile& file : named) {
    options.files.push_back({file.path, file.row->file, file.row->written_as});
  }
  return options;
}

}  // namespace koberlin::cli
