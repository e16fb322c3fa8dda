#include "cli/options.h"

#include "cli/option_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <optional>
#include <random>
#include <string_view>

namespace koberlin::cli {
namespace {

// The parser as it was before the option table, kept as the model that the table-driven
// one must agree with on every command line.
std::optional<TCalcMode> ModeNamed(std::string_view name) {
  if (name == "gamma") return cmReflCoeff;
  if (name == "rl") return cmReturnLoss;
  if (name == "vswr") return cmVSWR;
  if (name == "z") return cmImpedance;
  return std::nullopt;
}

// "-30", "-.5", "- 30", "-j3": a negative entry rather than a mistyped option.
bool ReferenceIsDashValue(std::string_view arg) {
  if (arg.size() < 2) return true;  // "" and "-" alone
  const char c = arg[1];
  return (c >= '0' && c <= '9') || c == '.' || c == ' ' || c == '\t' || c == 'j' || c == 'J' ||
         c == 'i' || c == 'I';
}

// Refuses a second use of an option that takes one value, which would silently win.
void Once(bool& given, const std::string& name) {
  if (given) throw UsageError("option " + name + " may be given only once");
  given = true;
}

std::size_t PortCount(const std::string& text) {
  std::size_t ports = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), ports);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || ports == 0) {
    throw UsageError("--ports needs a whole number of 1 or more, not '" + text + "'");
  }
  return ports;
}

Options ReferenceParse(const std::vector<std::string>& args) {
  Options options;
  bool mode_given = false;
  bool z0_given = false;
  bool smith_given = false;
  bool ports_given = false;
  bool options_ended = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (options_ended || arg.rfind("--", 0) != 0) {
      if (!options_ended && arg.rfind('-', 0) == 0 && !ReferenceIsDashValue(arg)) {
        if (arg != "-h") throw UsageError("unknown option '" + arg + "'");
        options.help = true;
        continue;
      }
      options.values.push_back(arg);
      continue;
    }
    if (arg == "--") {
      options_ended = true;
      continue;
    }
    const std::size_t equals = arg.find('=');
    const std::string name = arg.substr(0, equals);
    // The option's value: after "=", or the next argument.
    const auto value = [&]() -> std::string {
      if (equals != std::string::npos) return arg.substr(equals + 1);
      if (i + 1 >= args.size()) throw UsageError("option " + name + " needs a value");
      return args[++i];
    };
    if (name == "--from") {
      Once(mode_given, name);
      const std::string mode = value();
      const auto parsed = ModeNamed(mode);
      if (!parsed) throw UsageError("unknown mode '" + mode + "' (use gamma, rl, vswr or z)");
      options.mode = *parsed;
    } else if (name == "--z0") {
      Once(z0_given, name);
      options.z0 = value();
    } else if (name == "--smith") {
      Once(smith_given, name);
      options.smith = value();
      // "-" would put the chart amid the results on standard output.
      if (options.smith.empty() || options.smith == "-") {
        throw UsageError("--smith needs a file name");
      }
    } else if (name == "--touchstone") {
      options.touchstone_files.push_back(value());
    } else if (name == "--ports") {
      Once(ports_given, name);
      options.ports = PortCount(value());
    } else if (equals != std::string::npos) {
      throw UsageError("unknown option '" + arg + "'");  // the switches take no value
    } else if (name == "--tsv") {
      options.tsv = true;
    } else if (name == "--header") {
      options.header = true;
    } else if (name == "--extras") {
      options.extras = true;
    } else if (name == "--strict") {
      options.strict = true;
    } else if (name == "--help") {
      options.help = true;
    } else if (name == "--version") {
      options.version = true;
    } else {
      throw UsageError("unknown option '" + arg + "'");
    }
  }
  if (options.help || options.version) return options;
  if (options.header && !options.tsv) throw UsageError("--header needs --tsv");
  if (!options.touchstone_files.empty()) {
    // Further arguments are more files, so that a shell pattern names them all. The
    // header and the extras are always part of this output.
    if (mode_given) throw UsageError("--from and --touchstone exclude each other");
    if (z0_given) throw UsageError("--z0 does not apply to Touchstone files: each gives its own");
    options.touchstone_files.insert(options.touchstone_files.end(), options.values.begin(),
                                    options.values.end());
    options.values.clear();
    // Standard input can be read through once only.
    if (std::count(options.touchstone_files.begin(), options.touchstone_files.end(), "-") > 1) {
      throw UsageError("standard input ('-') may be given only once");
    }
    return options;
  }
  if (options.ports != 0) throw UsageError("--ports goes with --touchstone");
  if (!mode_given) throw UsageError("missing --from MODE or --touchstone FILE");
  return options;
}

TEST(ParseOptions, AcceptsEveryModeAndForm) {
  struct Case {
    std::vector<std::string> args;
    TCalcMode mode;
    std::string z0;
    bool tsv;
    std::vector<std::string> values;
  } const cases[] = {
      {{"--from", "gamma", "0.2 + j0.3"}, cmReflCoeff, "50", false, {"0.2 + j0.3"}},
      {{"--from=rl", "--tsv", "30", "-30 < -124"}, cmReturnLoss, "50", true, {"30", "-30 < -124"}},
      {{"--z0", "75 - j5", "--from", "vswr"}, cmVSWR, "75 - j5", false, {}},
      {{"--from", "z", "--z0=", "--", "--5"}, cmImpedance, "", false, {"--5"}},
      // a dash and then a digit, ".", a blank or an imaginary marker starts a negative
      // entry, and "-" alone is a value too
      {{"--from", "rl", "-.5", "-j3", "-30", "- 30", "-"},
       cmReturnLoss,
       "50",
       false,
       {"-.5", "-j3", "-30", "- 30", "-"}},
      {{"-i2", "--from", "gamma", "-J1", "-I4", "-\t7", "-30 < -124"},
       cmReflCoeff,
       "50",
       false,
       {"-i2", "-J1", "-I4", "-\t7", "-30 < -124"}},
      {{"--z0", "-30", "--from", "z", "--", "-t"}, cmImpedance, "-30", false, {"-t"}},
  };
  for (const Case& c : cases) {
    std::string row;
    for (const std::string& arg : c.args) row += " [" + arg + "]";
    SCOPED_TRACE("arguments" + row);
    Options o;
    try {
      o = ParseOptions(c.args);
    } catch (const UsageError& e) {
      ADD_FAILURE() << "refused: " << e.what();
      continue;
    }
    EXPECT_EQ(o.mode, c.mode);
    EXPECT_EQ(o.z0, c.z0);
    EXPECT_EQ(o.tsv, c.tsv);
    EXPECT_EQ(o.values, c.values);
  }
}

// Command lines that cannot run, each with the whole reason, so that one refused for
// another fault than its own fails.
struct Refusal {
  std::vector<std::string> args;
  std::string message;
};

const std::vector<Refusal> kRefusals = {
    {{}, "missing --from MODE or --touchstone FILE"},
    {{"30"}, "missing --from MODE or --touchstone FILE"},
    {{"--from"}, "option --from needs a value"},
    {{"--from", "db", "30"}, "unknown mode 'db' (use gamma, rl, vswr or z)"},
    {{"--from", "rl", "--z0"}, "option --z0 needs a value"},
    {{"--from", "rl", "--verbose", "30"}, "unknown option '--verbose'"},
    {{"--from", "rl", "--tsv=yes"}, "unknown option '--tsv=yes'"},
    // field names belong to the tab-separated form, also of Touchstone files
    {{"--from", "rl", "--header"}, "--header needs --tsv"},
    {{"--touchstone", "a.s1p", "--header"}, "--header needs --tsv"},
    // one form of output at a time; JSON Lines name their fields on every line
    {{"--from", "z", "--csv", "--json"}, "--csv and --json exclude each other"},
    {{"--from", "z", "--tsv", "--csv"}, "--csv and --tsv exclude each other"},
    {{"--touchstone", "a.s1p", "--json", "--tsv"}, "--json and --tsv exclude each other"},
    {{"--touchstone", "a.s1p", "--json", "--header"}, "--header does not apply to --json"},
    {{"--touchstone", "a.s1p", "--from", "z"}, "--from and --touchstone exclude each other"},
    {{"--touchstone", "a.s1p", "--z0", "75"},
     "--z0 does not apply to Touchstone files: each gives its own"},
    {{"--touchstone"}, "option --touchstone needs a value"},
    {{"--touchstone", "-", "--ports", "0"}, "--ports needs a whole number of 1 or more, not '0'"},
    {{"--touchstone", "-", "--ports", "2x"}, "--ports needs a whole number of 1 or more, not '2x'"},
    {{"--touchstone", "-", "--ports="}, "--ports needs a whole number of 1 or more, not ''"},
    {{"--from", "z", "--ports", "2"}, "--ports goes with --touchstone"},
    {{"--from", "z", "--transmission", "50"}, "--transmission goes with --touchstone"},
    {{"--touchstone", "a.s2p", "--plot", "p.svg", "--plot-quantity", "gain"},
     "--plot-quantity gain needs --transmission"},
    {{"--touchstone", "a.s2p", "--transmission", "--plot", "p.svg", "--plot-quantity=gain",
      "--rl-limit", "10"},
     "--rl-limit is a reflection's limit; --plot-quantity gain draws transmissions"},
    {{"--touchstone", "a.s2p", "--summary", "--transmission"},
     "--summary and --transmission exclude each other: the summary tells the reflections"},
    {{"--touchstone", "a.s2p", "--transmission=yes"}, "unknown option '--transmission=yes'"},
    // a matched sweep is of each port's reflection, through an L-network
    {{"--touchstone", "a.s2p", "--match", "1G", "--transmission"},
     "--match and --transmission exclude each other: the network matches each port's "
     "reflection"},
    {{"--touchstone", "a.s1p", "--match", "1G", "--velocity-factor", "0.66"},
     "--velocity-factor does not apply to Touchstone files: their sweeps are matched with "
     "L-networks"},
    {{"--touchstone", "a.s1p", "--network", "2"}, "--network goes with --match"},
    {{"--touchstone", "a.s1p", "--standard-parts"}, "--standard-parts goes with --match"},
    {{"--from", "z", "--match", "1G", "--network", "2"}, "--network goes with --touchstone"},
    {{"--from", "z", "--smith"}, "option --smith needs a value"},
    {{"--from", "z", "--smith="}, "--smith needs a file name"},
    // standard output already holds the results
    {{"--from", "z", "--smith", "-"}, "--smith needs a file name"},
    // the chart's options draw on the chart
    {{"--from", "z", "--grid", "y"}, "--grid needs --smith"},
    {{"--from", "z", "--vswr-circle", "2"}, "--vswr-circle needs --smith"},
    {{"--touchstone", "a.s1p", "--marker", "1G"}, "--marker needs --smith"},
    // typed entries have no frequency to mark
    {{"--from", "z", "--smith", "a.svg", "--marker", "1G"}, "--marker goes with --touchstone"},
    {{"--from", "z", "--smith", "a.svg", "--grid", "h"}, "unknown grid 'h' (use z, y or zy)"},
    {{"--from", "z", "--smith", "a.svg", "--grid", "Z"}, "unknown grid 'Z' (use z, y or zy)"},
    {{"--from", "z", "--smith", "a.svg", "--vswr-circle", "1"},
     "--vswr-circle needs a VSWR above 1, not '1'"},
    {{"--from", "z", "--smith", "a.svg", "--vswr-circle=0.5"},
     "--vswr-circle needs a VSWR above 1, not '0.5'"},
    {{"--from", "z", "--smith", "a.svg", "--vswr-circle", "2:1"},
     "--vswr-circle needs a VSWR above 1, not '2:1'"},
    {{"--from", "z", "--smith", "a.svg", "--vswr-circle", "inf"},
     "--vswr-circle needs a VSWR above 1, not 'inf'"},
    {{"--from", "z", "--smith", "a.svg", "--vswr-circle", "nan"},
     "--vswr-circle needs a VSWR above 1, not 'nan'"},
    {{"--from", "z", "--smith", "a.svg", "--vswr-circle="},
     "--vswr-circle needs a VSWR above 1, not ''"},
    {{"--touchstone", "a.s1p", "--smith", "a.svg", "--marker", "2.4 G"},
     "--marker needs a frequency such as 2.45G, not '2.4 G'"},
    {{"--touchstone", "a.s1p", "--smith", "a.svg", "--marker="},
     "--marker needs a frequency such as 2.45G, not ''"},
    {{"--touchstone", "a.s1p", "--smith", "a.svg", "--marker", "-1G"},
     "--marker needs a frequency such as 2.45G, not '-1G'"},
    {{"--from", "z", "--smith", "a.svg", "--grid", "y", "--grid", "zy"},
     "option --grid may be given only once"},
    {{"--from", "z", "--smith", "a.svg", "--vswr-circle", "2", "--vswr-circle", "3"},
     "option --vswr-circle may be given only once"},
    // a second value would silently win over the first
    {{"--from", "z", "--from", "rl"}, "option --from may be given only once"},
    {{"--from=z", "--from=z"}, "option --from may be given only once"},
    {{"--from", "z", "--z0", "50", "--z0=75"}, "option --z0 may be given only once"},
    {{"--from", "z", "--plot", "a.svg"},
     "--plot goes with --touchstone: typed entries have no frequencies"},
    {{"--touchstone", "a.s1p", "--plot-quantity", "vswr"}, "--plot-quantity goes with --plot"},
    {{"--touchstone", "a.s1p", "--log-frequency"}, "--log-frequency goes with --plot"},
    {{"--touchstone", "a.s1p", "--plot", "p.svg", "--plot-quantity", "db"},
     "unknown plot quantity 'db' (use rl, vswr, gamma, mismatch or gain)"},
    {{"--touchstone", "a.s1p", "--plot", "-"}, "--plot needs a file name"},
    {{"--from", "z", "--smith", "a.svg", "--smith", "b.svg"},
     "option --smith may be given only once"},
    {{"--touchstone", "-", "--ports", "1", "--ports", "2"},
     "option --ports may be given only once"},
    // a dash and a letter is a mistyped option, not a value
    {{"--from", "z", "-t"}, "unknown option '-t'"},
    {{"--from", "z", "-help"}, "unknown option '-help'"},
    {{"--from", "z", "-x30"}, "unknown option '-x30'"},
    // standard input can be read through once only
    {{"--touchstone", "-", "--ports", "1", "-"}, "standard input ('-') may be given only once"},
    {{"--touchstone", "-", "--touchstone", "-", "--ports", "1"},
     "standard input ('-') may be given only once"},
    // the other port of --uncertainty-with: an entry with --from, a file with --touchstone
    {{"--from", "z", "--uncertainty-with="}, "--uncertainty-with needs an entry or a file name"},
    {{"--from", "z", "--uncertainty-with", "b.S1P", "50"},
     "--uncertainty-with 'b.S1P' names a file; with --from it takes the other port's entry, "
     "and a file goes with --touchstone"},
    {{"--from", "gamma", "--uncertainty-with", "-"},
     "--uncertainty-with '-' names a file; with --from it takes the other port's entry, and a "
     "file goes with --touchstone"},
    {{"--touchstone", "a.s1p", "b.s1p", "--uncertainty-with", "c.s1p"},
     "--uncertainty-with compares two files: give --touchstone one file"},
    {{"--touchstone", "-", "--uncertainty-with", "-"},
     "standard input ('-') may be given only once"},
    {{"--from", "z", "--tsv", "--uncertainty-with", "50"},
     "--tsv does not apply to --uncertainty-with: --csv and --json give its numbers"},
    {{"--from", "z", "--extras", "--uncertainty-with", "50"},
     "--extras does not apply to --uncertainty-with"},
    {{"--from", "z", "--match", "1G", "--uncertainty-with", "50"},
     "--match does not apply to --uncertainty-with"},
    {{"--touchstone", "a.s1p", "--summary", "--uncertainty-with", "b.s1p"},
     "--summary does not apply to --uncertainty-with"},
    {{"--from", "z", "--uncertainty-with", "50", "--uncertainty-with", "75"},
     "option --uncertainty-with may be given only once"},
    // a TSV line is one entry's texts: typed entries' networks are CSV or JSON
    {{"--from", "z", "--match", "1G", "--tsv", "50"},
     "--match with typed entries writes no --tsv: use --csv or --json"},
    {{"--from", "z", "--tsv", "--header", "--match=2.45G"},
     "--match with typed entries writes no --tsv: use --csv or --json"},
    // what only qualifies another option
    {{"--from", "z", "--series", "E12"}, "--series goes with --match"},
    {{"--from", "z", "--match", "1G", "--standard-parts"},
     "--standard-parts goes with --touchstone"},
    // a sweep's analysis: the limit is that of the summary or the plot, one at a time
    {{"--touchstone", "a.s1p", "--summary", "--tsv"},
     "--summary and --tsv exclude each other: the summary has rows of its own"},
    {{"--touchstone", "a.s1p", "--vswr-limit", "2"}, "--vswr-limit goes with --summary or --plot"},
    {{"--touchstone", "a.s1p", "--band", "1G:2G", "--rl-limit", "10"},
     "--rl-limit goes with --summary or --plot"},
    {{"--touchstone", "a.s1p", "--summary", "--rl-limit", "10", "--vswr-limit", "2"},
     "--vswr-limit and --rl-limit exclude each other: a band meets one limit"},
    {{"--from", "z", "--band", "1G:2G"},
     "--band goes with --touchstone: typed entries have no frequencies"},
    // bands closer than the minimum width are joined, where bands are found
    {{"--touchstone", "a.s1p", "--min-band-width", "5M"},
     "--min-band-width goes with --summary or --plot"},
    {{"--touchstone", "a.s1p", "--plot", "p.svg", "--min-band-width", "5M"},
     "--min-band-width with --plot needs --vswr-limit or --rl-limit: the plot shades no band "
     "without a limit"},
    {{"--from", "z", "--min-band-width", "5M", "50"},
     "--min-band-width goes with --touchstone: typed entries have no frequencies"},
    {{"--touchstone", "a.s1p", "--summary", "--min-band-width", "-5M"},
     "--min-band-width needs a frequency of 0 or more such as 5M, not '-5M'"},
    {{"--touchstone", "a.s1p", "--summary", "--min-band-width=5 MHz"},
     "--min-band-width needs a frequency of 0 or more such as 5M, not '5 MHz'"},
    {{"--touchstone", "a.s1p", "--summary", "--min-band-width", "nan"},
     "--min-band-width needs a frequency of 0 or more such as 5M, not 'nan'"},
    {{"--touchstone", "a.s1p", "--summary", "--min-band-width", "1M", "--min-band-width", "2M"},
     "option --min-band-width may be given only once"},
    {{"--from", "z", "--vswr-limit", "2"},
     "--vswr-limit goes with --touchstone: typed entries have no frequencies"},
    {{"--from", "z", "--rl-limit", "10"},
     "--rl-limit goes with --touchstone: typed entries have no frequencies"},
    {{"--touchstone", "a.s1p", "--smith", "a.svg", "--uncertainty-with", "b.s1p"},
     "--smith does not apply to --uncertainty-with"},
    {{"--touchstone", "a.s2p", "--transmission", "--uncertainty-with", "b.s1p"},
     "--transmission does not apply to --uncertainty-with"},
    {{"--touchstone", "a.s1p", "--band", "1G:2G", "--uncertainty-with", "b.s1p"},
     "--band does not apply to --uncertainty-with"},
    {{"--touchstone", "a.s1p", "--plot", "p.svg", "--uncertainty-with", "b.s1p"},
     "--plot does not apply to --uncertainty-with"},
    // Of two broken rules, the one told first: the order the converter always had,
    // which is not the table's.
    {{"--from", "z", "--tsv", "--csv", "--json"}, "--csv and --json exclude each other"},
    {{"--from", "z", "--transmission", "--ports", "2"}, "--ports goes with --touchstone"},
    {{"--from", "z", "--plot", "p.svg", "--summary"},
     "--summary goes with --touchstone: typed entries have no frequencies"},
    {{"--from", "z", "--velocity-factor", "0.5", "--ports", "2"},
     "--velocity-factor goes with --match"},
    {{"--touchstone", "a.s1p", "--match", "1G", "--velocity-factor", "0.66", "--vswr-limit", "2"},
     "--velocity-factor does not apply to Touchstone files: their sweeps are matched with "
     "L-networks"},
    {{"--touchstone", "a.s2p", "--transmission", "--plot", "p.svg", "--plot-quantity", "gain",
      "--rl-limit", "10", "--vswr-limit", "2"},
     "--vswr-limit is a reflection's limit; --plot-quantity gain draws transmissions"},
    {{"--touchstone", "-", "-", "--tsv", "--uncertainty-with", "b.s1p"},
     "standard input ('-') may be given only once"},
    {{"--tsv", "--uncertainty-with", "50"}, "missing --from MODE or --touchstone FILE"},
};

TEST(ParseOptions, RejectsWhatCannotRun) {
  for (const Refusal& c : kRefusals) {
    std::string row;
    for (const std::string& arg : c.args) row += " [" + arg + "]";
    SCOPED_TRACE("arguments" + row);
    try {
      ParseOptions(c.args);
      ADD_FAILURE() << "accepted, expected \"" << c.message << "\"";
    } catch (const UsageError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

// A negative entry is the option's value, and the files of a run stay files.
TEST(ParseOptions, UncertaintyWithAnEntryOrAFile) {
  const Options typed = ParseOptions({"--from", "rl", "--uncertainty-with", "-30 < 10", "20"});
  EXPECT_EQ(typed.uncertainty_with, "-30 < 10");
  EXPECT_EQ(typed.values, (std::vector<std::string>{"20"}));
  const Options files = ParseOptions({"--uncertainty-with=b.s1p", "--csv", "--touchstone", "-"});
  EXPECT_EQ(files.uncertainty_with, "b.s1p");
  EXPECT_EQ(files.touchstone_files, (std::vector<std::string>{"-"}));
}

// The matched sweep takes every output of a file's sweep.
TEST(ParseOptions, MatchedSweep) {
  const Options o = ParseOptions({"--touchstone", "a.s2p", "--match", "2.45G", "--network=3",
                                  "--standard-parts", "--series", "E96", "--summary", "--plot",
                                  "p.svg", "--smith", "s.svg", "--marker", "2.4G", "--csv"});
  EXPECT_EQ(o.match_hz, 2.45e9);
  EXPECT_EQ(o.network, 3U);
  EXPECT_TRUE(o.standard_parts);
  EXPECT_EQ(o.series, matching::Series::kE96);
  EXPECT_TRUE(o.summary && o.csv);
}

// The forms that --match writes: a matched sweep keeps --tsv, typed entries take the others.
TEST(ParseOptions, MatchTakesEveryFormButTheEntriesTsv) {
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--from", "z", "--match", "1G", "50"},
           {"--from", "z", "--match", "1G", "--csv", "50"},
           {"--from", "z", "--match", "1G", "--json", "--velocity-factor", "0.66", "50"},
           {"--touchstone", "a.s1p", "--match", "1G", "--tsv"},
       }) {
    EXPECT_EQ(ParseOptions(args).match_hz, 1e9) << args[1] << " " << args.back();
  }
}

TEST(ParseOptions, TouchstoneFilesFromTheOptionAndTheArguments) {
  const Options o = ParseOptions({"a.s1p", "--touchstone", "b.s2p", "--tsv", "--ports=3", "-"});
  EXPECT_EQ(o.touchstone_files, (std::vector<std::string>{"b.s2p", "a.s1p", "-"}));
  EXPECT_TRUE(o.values.empty());
  EXPECT_EQ(o.ports, 3U);
  EXPECT_TRUE(o.tsv);
  EXPECT_FALSE(o.transmission);
  EXPECT_TRUE(ParseOptions({"--transmission", "a.s2p", "--touchstone", "b.s2p"}).transmission);
}

TEST(ParseOptions, HelpAndVersionNeedNoMode) {
  EXPECT_TRUE(ParseOptions({"--help"}).help);
  EXPECT_TRUE(ParseOptions({"-h"}).help);
  EXPECT_TRUE(ParseOptions({"--version"}).version);
}

TEST(ParseOptions, HeaderAndExtras) {
  const Options o = ParseOptions({"--extras", "--from", "z", "--header", "--tsv"});
  EXPECT_TRUE(o.extras);
  EXPECT_TRUE(o.header);
  EXPECT_FALSE(ParseOptions({"--from", "z"}).extras);
}

TEST(ParseOptions, NumbersForTools) {
  const Options csv = ParseOptions({"--from", "z", "--csv", "50"});
  EXPECT_TRUE(csv.csv);
  EXPECT_FALSE(csv.json || csv.tsv);
  // A CSV has its header row anyway.
  EXPECT_TRUE(ParseOptions({"--touchstone", "a.s1p", "--csv", "--header"}).csv);
  const Options json = ParseOptions({"--touchstone", "a.s1p", "--json"});
  EXPECT_TRUE(json.json);
  EXPECT_FALSE(json.csv || json.tsv);
}

TEST(ParseOptions, PlotFileQuantityAndAxis) {
  const Options o = ParseOptions({"--touchstone", "a.s2p", "--plot", "rl.svg", "--vswr-limit",
                                  "1.5", "--plot-quantity=mismatch", "--log-frequency"});
  EXPECT_EQ(o.plot, "rl.svg");
  EXPECT_EQ(o.plot_quantity, Quantity::kMismatchLoss);
  EXPECT_TRUE(o.log_frequency);
  EXPECT_EQ(o.vswr_limit, 1.5);
  const Options plain = ParseOptions({"--touchstone", "a.s2p"});
  EXPECT_EQ(plain.plot, "");
  EXPECT_EQ(plain.plot_quantity, Quantity::kReturnLoss);
  EXPECT_FALSE(plain.log_frequency);
}

TEST(ParseOptions, SmithChartFile) {
  EXPECT_EQ(ParseOptions({"--from", "z", "--smith", "loads.svg", "50"}).smith, "loads.svg");
  EXPECT_EQ(ParseOptions({"--smith=-30.svg", "--from", "z"}).smith, "-30.svg");
  EXPECT_EQ(ParseOptions({"--from", "z", "50"}).smith, "");
}

TEST(ParseOptions, ChartOptions) {
  const Options plain = ParseOptions({"--from", "z", "--smith", "a.svg"});
  EXPECT_EQ(plain.chart.grid, smith::Grid::kImpedance);
  EXPECT_EQ(plain.chart.vswr_circle, 0);
  EXPECT_TRUE(plain.chart.markers_hz.empty());

  struct Case {
    std::string_view grid;
    smith::Grid expected;
  } const grids[] = {
      {"z", smith::Grid::kImpedance}, {"y", smith::Grid::kAdmittance}, {"zy", smith::Grid::kBoth}};
  for (const Case& c : grids) {
    SCOPED_TRACE(c.grid);
    EXPECT_EQ(
        ParseOptions({"--from", "z", "--smith", "a.svg", "--grid", std::string(c.grid)}).chart.grid,
        c.expected);
  }
  EXPECT_EQ(ParseOptions({"--from", "z", "--smith=a.svg", "--vswr-circle=1.5"}).chart.vswr_circle,
            1.5);
  EXPECT_EQ(
      ParseOptions({"--from", "z", "--smith=a.svg", "--vswr-circle", "1.000001"}).chart.vswr_circle,
      1.000001);
  // Markers keep the order given, repeats and all: M1, M2, M3.
  const Options marked = ParseOptions({"--touchstone", "a.s2p", "--marker", "2.45G", "--smith",
                                       "a.svg", "--marker=915MHz", "--marker", "2.45G", "b.s2p"});
  EXPECT_EQ(marked.chart.markers_hz, (std::vector<double>{2.45e9, 915e6, 2.45e9}));
  EXPECT_EQ(marked.touchstone_files, (std::vector<std::string>{"a.s2p", "b.s2p"}));
}

TEST(ParseOptions, AgreesWithThePreviousParserOnRandomCommandLines) {
  // Words that reach every rule: each option bare, with "=" and a value, good and bad
  // values, dash values, "--", "-" and mistyped options.
  const std::vector<std::string> words = {
      "--from",    "--from=z", "--from=",      "gamma",
      "rl",        "db",       "--z0",         "--z0=75",
      "75",        "--tsv",    "--tsv=",       "--header",
      "--extras",  "--strict", "--smith",      "--smith=-",
      "a.svg",     "-",        "--touchstone", "--touchstone=b.s2p",
      "a.s1p",     "--ports",  "--ports=2",    "0",
      "2x",        "--help",   "-h",           "-h=1",
      "--version", "--",       "-t",           "-30",
      "-j3",       "- 1",      "--verb",       "--=x",
      "",          "-help",    "--help=1"};
  std::mt19937 rng(20261212);
  std::uniform_int_distribution<std::size_t> length(0, 7);
  std::uniform_int_distribution<std::size_t> pick(0, words.size() - 1);
  int refused = 0;
  for (int n = 0; n < 20000; ++n) {
    std::vector<std::string> args(length(rng));
    for (std::string& arg : args) arg = words[pick(rng)];
    std::string row;
    for (const std::string& arg : args) row += " [" + arg + "]";
    SCOPED_TRACE("arguments" + row);
    std::string expected_error;
    Options expected;
    try {
      expected = ReferenceParse(args);
    } catch (const UsageError& e) {
      expected_error = e.what();
      ++refused;
    }
    try {
      const Options o = ParseOptions(args);
      ASSERT_EQ(expected_error, "");
      ASSERT_EQ(o.mode, expected.mode);
      ASSERT_EQ(o.z0, expected.z0);
      ASSERT_EQ(o.tsv, expected.tsv);
      ASSERT_EQ(o.header, expected.header);
      ASSERT_EQ(o.extras, expected.extras);
      ASSERT_EQ(o.strict, expected.strict);
      ASSERT_EQ(o.smith, expected.smith);
      ASSERT_EQ(o.help, expected.help);
      ASSERT_EQ(o.version, expected.version);
      ASSERT_EQ(o.values, expected.values);
      ASSERT_EQ(o.touchstone_files, expected.touchstone_files);
      ASSERT_EQ(o.ports, expected.ports);
    } catch (const UsageError& e) {
      ASSERT_EQ(std::string(e.what()), expected_error);
    }
  }
  // Both outcomes drawn often enough to mean something.
  EXPECT_GT(refused, 2000);
  EXPECT_LT(refused, 18000);
}

// Every rule of the option table has a command line above that breaks it, so that a new
// rule is seen to refuse with its own message.
TEST(ParseOptions, EveryRuleIsTold) {
  for (const OptionRow& row : OptionRows()) {
    for (const OptionRule& rule : row.rules) {
      if (rule.message.empty()) continue;
      SCOPED_TRACE(std::string(row.name) + ": " + std::string(rule.message));
      EXPECT_TRUE(std::ranges::any_of(
          kRefusals, [&](const Refusal& refusal) { return refusal.message == rule.message; }));
    }
  }
}

// The option list's layout, one rule per row: a label that leaves room starts its text
// at the column, one that does not stands alone, and further lines are indented to it.
TEST(UsageText, LaysTheOptionsOutInColumns) {
  const std::string text = UsageText();
  const char* const excerpts[] = {
      // one excerpt over two lines of source, in parentheses as one element
      ("\n  --from MODE  what the values are: gamma (reflection coefficient), rl (return\n"
       "               loss in dB), vswr, or z (load impedance in ohms)\n  --z0 TEXT "),
      // a label one short of the column, then one blank
      "\n  --smith FILE draw the entries on a Smith chart too",
      "\n  --touchstone FILE\n               a Touchstone file (.s1p",
      "\n  --ports N    the port count of a file whose name is not .sNp (standard input)\n",
      "\n  -h, --help   this text\n  --version    the program's version\n\nValues are typed",
  };
  for (const char* excerpt : excerpts) {
    SCOPED_TRACE(excerpt);
    EXPECT_NE(text.find(excerpt), std::string::npos);
  }
}

}  // namespace
}  // namespace koberlin::cli
