#pragma once
// The batch converter's command line:
//   koberlin-cli --from MODE [--z0 TEXT] [--tsv [--header] | --csv | --json] [--extras]
//                [--strict] [--smith FILE [--grid z|y|zy] [--vswr-circle R]] [VALUE ...]
//   koberlin-cli --touchstone FILE [--ports N] [--transmission] [--tsv | --csv | --json]
//                [--smith FILE [--grid z|y|zy] [--vswr-circle R] [--marker FREQ ...]]
//                [--band F1:F2] [--summary [--vswr-limit S | --rl-limit DB]]
//                [--min-band-width F]
//                [--plot FILE [--plot-quantity Q] [--log-frequency]]
//                [--match FREQ [--network N] [--standard-parts]] [FILE ...]
//   with --match also [--series E12|E24|E48|E96] [--velocity-factor V]
//   koberlin-cli --from MODE [--z0 TEXT] --uncertainty-with ENTRY [--csv | --json] [VALUE ...]
//   koberlin-cli --touchstone FILE --uncertainty-with FILE [--csv | --json]

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "calc/calculate.h"
#include "calc/quantities.h"
#include "matching/e_series.h"
#include "plot/frequency_plot.h"
#include "smith/smith_chart.h"

namespace koberlin::cli {

// What a file that an option names is to the run.
enum class FileUse {
  kNone,                // the option names no file
  kRead,                // an input ("-": standard input)
  kReadWithTouchstone,  // an input when the run reads Touchstone files, else an entry
  kWritten,             // an output, replaced whole when the run ends
};

// A file as an option named it.
struct OptionFile {
  std::string path;
  FileUse use = FileUse::kNone;
  std::string_view written_as;  // for a file written, what messages call it: "the chart"
};

struct Options {
  TCalcMode mode = cmReflCoeff;
  std::string z0 = "50";
  bool tsv = false;
  bool header = false;        // --tsv starts with a line of field names
  bool csv = false;           // numbers for tools, comma-separated
  bool json = false;          // numbers for tools, an object per line
  bool extras = false;        // mismatch loss and reflected power too
  bool strict = false;        // a value the forgiving reading guessed is an error, not a warning
  std::string smith;          // --smith FILE: a Smith chart of the run; "" for none
  smith::ChartOptions chart;  // its grid, VSWR circle and markers
  bool help = false;
  bool version = false;
  std::vector<std::string> values;  // empty: read entries from standard input
  // Touchstone files to convert in place of values ("-" is standard input), and the port
  // count for those whose name does not give it (0: none given).
  std::vector<std::string> touchstone_files;
  std::size_t ports = 0;
  bool transmission = false;  // S21, S12, ... of each file too
  // Band analysis of the files: only the frequencies from band_low_hz to band_high_hz,
  // both included, when a band is given; a summary in place of the rows; the limit a
  // band of the summary meets (at most one of the two is given).
  bool band = false;
  double band_low_hz = 0;
  double band_high_hz = 0;
  bool summary = false;
  std::optional<double> vswr_limit;
  std::optional<double> rl_limit;
  // Bands of the summary and the plot closer than this are joined, then narrower ones
  // dropped; 0 for none.
  double min_band_width_hz = 0;
  // --plot FILE: the files' sweeps against frequency; "" for none.
  std::string plot;
  Quantity plot_quantity = Quantity::kReturnLoss;
  bool log_frequency = false;
  // --match FREQ: the matching networks of each typed entry at that frequency, or the
  // sweep of each file matched at its sample nearest to it.
  std::optional<double> match_hz;
  matching::Series series = matching::Series::kE24;  // the standard parts offered
  double velocity_factor = 1;   // of the lines, for stub and transformer lengths in metres
  std::size_t network = 1;      // the matched sweep's network, from 1 in the ranking
  bool standard_parts = false;  // the matched sweep with the series' nearest values
  // --uncertainty-with: the other port of the mismatch, an entry in the mode of the typed
  // entries, or with --touchstone a one-port file; "" for none.
  std::string uncertainty_with;
  // Every file the options name (the Touchstone files given as further arguments too), in
  // the order of the option table: the one list that the check that no output replaces
  // an input goes through (cli/same_file.h), whatever option names the file.
  std::vector<OptionFile> files;
};

// A command line that cannot be run; what() is the one-line reason.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Options are long ("--from rl" or "--from=rl"); "--" ends them, and each that takes a
// value may be given once. An argument that starts with "-" followed by a digit, ".", a
// blank or an imaginary marker ("-30 < -124", "-.5", "-j3") is a value, and so is "-"
// alone, so negative entries need no quoting tricks; any other ("-t") is refused, -h
// aside.
Options ParseOptions(const std::vector<std::string>& args);

// The --help text.
std::string UsageText();
// What follows the one-line reason of a usage error.
inline constexpr const char* kTryHelp = "Try 'koberlin-cli --help'.";
// "koberlin-cli 1.0.0" and a newline.
std::string VersionText();

}  // namespace koberlin::cli
