/*
 * Defines the command-line option table: one constexpr row per option with its long name,
 * argument, completion words, file role, short help, manual-page text, the consistency rules it
 * takes part in, and a handler. Each handler parses one option's text into Options and throws
 * UsageError on bad text; it reads no other option, because how options combine is left to the
 * rules. Each rule carries a stage and an order. Compile-time asserts check the table's
 * consistency and that every rule names real options and holds a (stage, order) pair of its own.
 * OptionRows exposes the rows in declared order, which UsageText follows, and FindOption finds a
 * row by long name.
 */
#include "cli/option_table.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

#include "text/frequency_text.h"

namespace koberlin::cli {
namespace {

// Maps the four mode words to calculator modes, the same words the row offers for completion. Any
// other text, empty text included, throws with the list of valid words.
void SetMode(Options& options, const std::string& value) {
  // Comparisons are exact and case-sensitive: "Gamma" or "Z" throws.
  if (value == "gamma")
    options.mode = cmReflCoeff;
  else if (value == "rl")
    options.mode = cmReturnLoss;
  else if (value == "vswr")
    options.mode = cmVSWR;
  else if (value == "z")
    options.mode = cmImpedance;
  else
    throw UsageError("unknown mode '" + value + "' (use gamma, rl, vswr or z)");
}

// Stores the text as given, with no parsing or checking here; empty text is accepted too.
void SetZ0(Options& options, const std::string& value) {
  options.z0 = value;
}

// Refuses the name only when it is empty or "-"; any other text is kept as the chart's file name.
void SetSmith(Options& options, const std::string& value) {
  // "-" would put the chart amid the results on standard output.
  if (value.empty() || value == "-") throw UsageError("--smith needs a file name");
  options.smith = value;
}

// Accepts only a finite number above 1, written in full.
void SetVswrCircle(Options& options, const std::string& value) {
  double vswr = 0;
  // end points one past the last character; the parse must stop exactly there, so trailing text
  // such as "2x" or "2 " is refused.
  const char* const end = value.data() + value.size();
  // std::from_chars accepts no leading '+' or whitespace, so "+2" and " 2" fail here. A value
  // beyond double's range sets ec and is refused too.
  const auto [stop, ec] = std::from_chars(value.data(), end, vswr);
  // "inf" and "nan" parse, but isfinite drops them. !(vswr > 1) also fails for NaN, and it turns
  // away "1" while letting "1.5" through.
  if (value.empty() || ec != std::errc() || stop != end || !std::isfinite(vswr) || !(vswr > 1)) {
    throw UsageError("--vswr-circle needs a VSWR above 1, not '" + value + "'");
  }
  // Stored only after every check has passed, so a refused value leaves the previous setting
  // untouched.
  options.chart.vswr_circle = vswr;
}

// Three exact words, matching the row's completion list; "Z" or "yz" throws.
void SetGrid(Options& options, const std::string& value) {
  if (value == "z")
    options.chart.grid = smith::Grid::kImpedance;
  else if (value == "y")
    options.chart.grid = smith::Grid::kAdmittance;
  else if (value == "zy")
    options.chart.grid = smith::Grid::kBoth;
  else
    throw UsageError("unknown grid '" + value + "' (use z, y or zy)");
}

// The row allows more than one --marker, and each one appends, so markers keep the order given on
// the command line, duplicates included.
void AddMarker(Options& options, const std::string& value) {
  const std::optional<double> hz = ReadSiFrequency(value);
  // Only a nullopt from ReadSiFrequency is refused; any frequency it returns is kept as it is.
  if (!hz) throw UsageError("--marker needs a frequency such as 2.45G, not '" + value + "'");
  options.chart.markers_hz.push_back(*hz);
}

// Same rule as SetSmith: an empty name or "-" is refused, and any other text is the plot's file
// name.
void SetPlot(Options& options, const std::string& value) {
  // "-" would put the plot amid the rows on standard output.
  if (value.empty() || value == "-") throw UsageError("--plot needs a file name");
  options.plot = value;
}

// Five exact words. Choosing "gain" alone is accepted here; the PlotsGain rules of this row check
// it against --transmission and the limits later.
void SetPlotQuantity(Options& options, const std::string& value) {
  if (value == "rl")
    options.plot_quantity = Quantity::kReturnLoss;
  else if (value == "vswr")
    options.plot_quantity = Quantity::kVswr;
  else if (value == "gamma")
    options.plot_quantity = Quantity::kReflCoeff;
  else if (value == "mismatch")
    options.plot_quantity = Quantity::kMismatchLoss;
  else if (value == "gain")
    options.plot_quantity = Quantity::kGain;
  else
    throw UsageError("unknown plot quantity '" + value +
                     "' (use rl, vswr, gamma, mismatch or gain)");
}

// The value is ignored. Flag handlers keep the two-argument form so that every row's handle has
// the same type.
void SetLogFrequency(Options& options, const std::string&) {
  options.log_frequency = true;
}

// --touchstone repeats, and each occurrence appends in order. Unlike --smith and --plot, "-" is
// not refused here, because the row's help has it read standard input.
void AddTouchstone(Options& options, const std::string& value) {
  options.touchstone_files.push_back(value);
}

// Accepts only a whole number of 1 or more, written in full.
void SetPorts(Options& options, const std::string& value) {
  std::size_t ports = 0;
  const char* const end = value.data() + value.size();
  // For an unsigned type from_chars takes no '-', so "-1" fails. "2.0" or "1e2" stop before the
  // end, and a number above the size_t maximum sets ec.
  const auto [stop, ec] = std::from_chars(value.data(), end, ports);
  // "0" parses cleanly and is refused only by the ports == 0 test.
  if (value.empty() || ec != std::errc() || stop != end || ports == 0) {
    throw UsageError("--ports needs a whole number of 1 or more, not '" + value + "'");
  }
  options.ports = ports;
}

void SetTransmission(Options& options, const std::string&) {
  options.transmission = true;
}

// Splits at the first colon. "2.4G:2.5G" gives 2.4e9 and 2.5e9 if ReadSiFrequency reads the
// prefixes as the message says.
void SetBand(Options& options, const std::string& value) {
  const std::size_t colon = value.find(':');
  const std::string_view text(value);
  // With no colon, substr(0, npos) is the whole text; low may then parse, but high stays empty and
  // the value is refused.
  const std::optional<double> low = ReadSiFrequency(text.substr(0, colon));
  // Text after the first colon, further colons included, goes to ReadSiFrequency as it stands.
  const std::optional<double> high =
      colon == std::string::npos ? std::nullopt : ReadSiFrequency(text.substr(colon + 1));
  // Equal edges pass, giving a one-frequency band; reversed edges such as "2.5G:2.4G" throw.
  if (!low || !high || *low > *high) {
    throw UsageError("--band needs F1:F2 with F1 <= F2 in hertz, as 2.4G:2.5G, not '" + value +
                     "'");
  }
  // The flag and both edges are written together, only after both parse and are in order, so a
  // refused band changes nothing.
  options.band = true;
  options.band_low_hz = *low;
  options.band_high_hz = *high;
}

// A finite number written in full ("2", "1.5", "-3e1"); nullopt for any other text.
std::optional<double> ReadNumber(const std::string& value) {
  // Used for the velocity factor and the VSWR and return-loss limits. It applies the same
  // full-text, in-range and finite checks as SetVswrCircle, without a range test, so each caller
  // tests its own range.
  double number = 0;
  const char* const end = value.data() + value.size();
  const auto [stop, ec] = std::from_chars(value.data(), end, number);
  if (value.empty() || ec != std::errc() || stop != end || !std::isfinite(number)) {
    return std::nullopt;
  }
  return number;
}

// The frequency must come out strictly positive.
void SetMatch(Options& options, const std::string& value) {
  const std::optional<double> hz = ReadSiFrequency(value);
  // !(*hz > 0) refuses 0 and negatives, and would also refuse a NaN.
  if (!hz || !(*hz > 0)) {
    throw UsageError("--match needs a frequency above 0 such as 2.45G, not '" + value + "'");
  }
  // Stores the engaged optional itself, so match_hz holds a value once --match is given.
  options.match_hz = hz;
}

// Each series is taken in upper or lower case ("E24" or "e24"); the completion offers only the
// upper-case forms, and any other spelling throws.
void SetSeries(Options& options, const std::string& value) {
  if (value == "E12" || value == "e12")
    options.series = matching::Series::kE12;
  else if (value == "E24" || value == "e24")
    options.series = matching::Series::kE24;
  else if (value == "E48" || value == "e48")
    options.series = matching::Series::kE48;
  else if (value == "E96" || value == "e96")
    options.series = matching::Series::kE96;
  else
    throw UsageError("unknown series '" + value + "' (use E12, E24, E48 or E96)");
}

// The range is (0, 1]: "1" is accepted, while "0" and "1.01" throw. ReadNumber has already ruled
// out NaN and infinities.
void SetVelocityFactor(Options& options, const std::string& value) {
  const std::optional<double> factor = ReadNumber(value);
  if (!factor || !(*factor > 0) || *factor > 1) {
    throw UsageError("--velocity-factor needs a number above 0 and at most 1, not '" + value + "'");
  }
  options.velocity_factor = *factor;
}

// Same parse and limits as SetPorts: a whole number of 1 or more, the rank of the network counted
// from 1.
void SetNetwork(Options& options, const std::string& value) {
  std::size_t network = 0;
  const char* const end = value.data() + value.size();
  const auto [stop, ec] = std::from_chars(value.data(), end, network);
  if (value.empty() || ec != std::errc() || stop != end || network == 0) {
    throw UsageError("--network needs a whole number of 1 or more, not '" + value + "'");
  }
  options.network = network;
}

void SetStandardParts(Options& options, const std::string&) {
  options.standard_parts = true;
}

void SetUncertaintyWith(Options& options, const std::string& value) {
  // An empty entry would read as a matched port and hide a lost shell variable.
  if (value.empty()) throw UsageError("--uncertainty-with needs an entry or a file name");
  // Any non-empty text is kept. Whether it is an entry or a file name is not decided here.
  options.uncertainty_with = value;
}

// A finite number above 1.
void SetVswrLimit(Options& options, const std::string& value) {
  const std::optional<double> vswr = ReadNumber(value);
  // ReadNumber has already excluded NaN, so a plain <= test is enough here; it refuses exactly 1.
  if (!vswr || *vswr <= 1) {
    throw UsageError("--vswr-limit needs a number above 1, not '" + value + "'");
  }
  options.vswr_limit = vswr;
}

// Any finite number of decibels is accepted, zero and negatives included; only text that is not a
// full number throws.
void SetRlLimit(Options& options, const std::string& value) {
  const std::optional<double> decibels = ReadNumber(value);
  if (!decibels) throw UsageError("--rl-limit needs a number of decibels, not '" + value + "'");
  options.rl_limit = decibels;
}

// Only the parse is checked here; the value ReadSiFrequency gives is stored as it is, 0 included.
void SetMinBandWidth(Options& options, const std::string& value) {
  const std::optional<double> hz = ReadSiFrequency(value);
  if (!hz) {
    throw UsageError("--min-band-width needs a frequency of 0 or more such as 5M, not '" + value +
                     "'");
  }
  options.min_band_width_hz = *hz;
}

// Predicate for a rule's applies field. It limits the --min-band-width rule that needs a limit to
// runs without --summary, since the summary has a default VSWR limit of its own.
bool WithoutSummary(const Options& options) {
  return !options.summary;
}

// The flag setters below all ignore their value and set one bool, so repeating the flag has the
// same effect as giving it once.
void SetSummary(Options& options, const std::string&) {
  options.summary = true;
}
void SetTsv(Options& options, const std::string&) {
  options.tsv = true;
}
void SetCsv(Options& options, const std::string&) {
  options.csv = true;
}
void SetJson(Options& options, const std::string&) {
  options.json = true;
}
void SetHeader(Options& options, const std::string&) {
  options.header = true;
}
void SetExtras(Options& options, const std::string&) {
  options.extras = true;
}
void SetStrict(Options& options, const std::string&) {
  options.strict = true;
}
// Only records the request; the row's page text says the program prints the usage and exits.
void SetHelp(Options& options, const std::string&) {
  options.help = true;
}
void SetVersion(Options& options, const std::string&) {
  options.version = true;
}

// Predicate shared by the three --plot-quantity rules that take effect only when gain is chosen:
// the one needing --transmission and the two excluding the reflection limits.
bool PlotsGain(const Options& options) {
  return options.plot_quantity == Quantity::kGain;
}

using Rule = OptionRule;
using enum RuleStage;

// The table's declared order is the order of the help listing. Fields a row leaves out keep their
// defaults, so a flag row has no argument, no completion and no file role. Every rule needs or
// excludes other options, may be limited to certain runs by an applies predicate, and holds a
// (stage, order) pair of its own. RulesAreSound enforces that pair at compile time, so a new rule
// must pick a free order within its stage.
constexpr std::array kRows{
    OptionRow{
        .name = "--from",
        .argument = "MODE",
        .once = true,
        .completion = Completion::kWords,
        .complete = "gamma rl vswr z",
        .help = R"~(what the values are: gamma (reflection coefficient), rl (return
loss in dB), vswr, or z (load impedance in ohms))~",
        .page = R"~(What the values are:
.B gamma
(reflection coefficient),
.B rl
(return loss in dB),
.B vswr
or
.B z
(load impedance in ohms).)~",
        .rules = {Rule{.stage = kFileRun,
                       .order = 1,
                       .excludes = "--touchstone",
                       .message = "--from and --touchstone exclude each other"}},
        .handle = SetMode,
    },
    OptionRow{
        .name = "--z0",
        .argument = "TEXT",
        .once = true,
        .completion = Completion::kFree,
        .help = R"~(reference impedance, read like any value (default "50"); text
that holds no number reads as 0, as in the window, with a warning)~",
        .page = R"~(The reference impedance, read like any value (default \(lq50\(rq).
Text that holds no number at all reads as 0, as in the window, and a warning on
standard error says so.)~",
        .rules = {Rule{.stage = kFileRun,
                       .order = 2,
                       .excludes = "--touchstone",
                       .message = "--z0 does not apply to Touchstone files: each gives its own"}},
        .handle = SetZ0,
    },
    OptionRow{
        .name = "--tsv",
        .help = R"~(one line per entry: reflection coefficient, impedance, return
loss, VSWR and the error, if any, separated by tabs; in the
entry's own field a tab, CR, LF, NUL and backslash read \t, \r,
\n, \0 and \\, other control characters \xHH, as in messages)~",
        .page = R"~(One line per entry: reflection coefficient, impedance, return loss, VSWR and the
error, if any, separated by tabs.)~",
        .rules = {Rule{
            .stage = kFileRun,
            .order = 3,
            .excludes = "--summary",
            .message = "--summary and --tsv exclude each other: the summary has rows of its own"}},
        .handle = SetTsv,
    },
    OptionRow{
        .name = "--csv",
        .help = R"~(numbers for tools, as CSV (RFC 4180: CR LF line ends, a field
quoted only when it must be): a header row, then per entry (or
per frequency and port, after [file,] frequency_hz, port)
entry, gamma_re, gamma_im, gamma_mag, gamma_deg, z_re, z_im
(ohms), return_loss_db, vswr, mismatch_loss_db,
reflected_power_pct and error. Each number is the stored value
in the fewest digits that read back to exactly it, "." the
point, no unit, no prefix; a failed entry has empty numbers and
its error. The extras are worked out as with --extras)~",
        .page = R"~(Writes numbers for other programs as comma-separated values (RFC\~4180: lines
end in CR LF, a field is quoted only when it holds a comma, a quote or a line break).
A header row comes first, so
.B \-\-header
changes nothing.
Each row holds the entry as typed (for a Touchstone file:
.B file
when there are several files,
.BR frequency_hz " and " port ),
then
.BR gamma_re ,
.BR gamma_im ,
.BR gamma_mag ,
.B gamma_deg
(degrees),
.BR z_re ,
.B z_im
(ohms),
.BR return_loss_db ,
.BR vswr ,
.BR mismatch_loss_db ,
.B reflected_power_pct
and
.BR error .
Each number is the calculator's stored value written with the fewest significant
digits that read back to exactly that value, with
.B .
as the point and no unit or prefix; the stand-in values (1e12 ohms, 400\~dB, 200\~dB)
appear as they are.
A failed entry has empty numbers and its error, which is not said again on standard
error. The mismatch loss and the reflected power are worked out as with
.BR \-\-extras ,
so an entry fails where that would fail.)~",
        .rules = {Rule{.order = 1,
                       .excludes = "--json",
                       .message = "--csv and --json exclude each other"},
                  Rule{.order = 2,
                       .excludes = "--tsv",
                       .message = "--csv and --tsv exclude each other"}},
        .handle = SetCsv,
    },
    OptionRow{
        .name = "--json",
        .help = R"~(the same numbers as JSON Lines: an object per entry (or per
frequency and port) on a line of its own, a failed entry's
numbers null and its error a string; error is null otherwise)~",
        .page = R"~(Writes the numbers of
.B \-\-csv
as JSON Lines: an object per entry, or per frequency and port, on a line of its own,
with the same names in the same order.
A failed entry's numbers are
.B null
and its
.B error
a string;
.B error
is
.B null
otherwise.
Text that is not UTF\-8 is written as U+FFFD.)~",
        .rules = {Rule{
            .order = 3, .excludes = "--tsv", .message = "--json and --tsv exclude each other"}},
        .handle = SetJson,
    },
    OptionRow{
        .name = "--header",
        .help = R"~(with --tsv, first a line of the field names: reflection_coefficient,
impedance, return_loss, vswr, [mismatch_loss, reflected_power,] error
(--csv always starts with its header row, and takes --header too))~",
        .page = R"~(With
.B \-\-tsv
(and only with it, but for
.BR \-\-csv ,
which always starts with its header row and takes it too), first a line of the field
names:
.BR reflection_coefficient ,
.BR impedance ,
.BR return_loss ,
.BR vswr ,
with
.B \-\-extras
also
.B mismatch_loss
and
.BR reflected_power ,
then
.BR error .)~",
        // A CSV always starts with its header row; JSON Lines name their fields in every line.
        .rules = {Rule{.order = 4,
                       .excludes = "--json",
                       .message = "--header does not apply to --json"},
                  Rule{.order = 5, .needs = {"--tsv", "--csv"}, .message = "--header needs --tsv"}},
        .handle = SetHeader,
    },
    OptionRow{
        .name = "--extras",
        .help = R"~(also the mismatch loss, -10 log10(1 - |gamma|^2) dB, and the
reflected power, 100 |gamma|^2 %; for |gamma| >= 1 (a lossless or
active load) the loss reads as 200 dB)~",
        .page = R"~(Adds the mismatch loss in dB, \-10\(mulog10(1\-|\(*G|\(S2), and the reflected
power in per cent, 100\(mu|\(*G|\(S2, to every entry's output (in the TSV, as the
two fields before the error).
A perfect match loses 0 dB; a lossless or active load (|\(*G|\~\(>=\~1) takes in
no power, and its loss reads as 200 dB.)~",
        .handle = SetExtras,
    },
    OptionRow{
        .name = "--strict",
        .help = R"~(an entry the window would read only by guessing (text not read,
an entry cut at 100 characters, no number, a number beyond range)
fails with the reason; without --strict it converts as in the
window, and a warning on standard error says what was guessed)~",
        .page =
            R"~(Makes an entry that the window would read only by guessing fail with the reason, for
scripts that must not accept a guessed value: text that is not read or that changes
the value (an SI prefix such as
.BR 12k ,
.BR 1,5 ,
.BR 75+10j ),
an entry cut at 100 characters, an entry that holds no number, a number beyond the
range of numbers (read as 0).
Without it such an entry converts exactly as in the window, and a warning on standard
error says what was guessed, once per entry.)~",
        .handle = SetStrict,
    },
    OptionRow{
        .name = "--smith",
        .argument = "FILE",
        .page_argument = "CHART.svg",
        .once = true,
        .completion = Completion::kFiles,
        .complete = "svg",
        .file = FileUse::kWritten,
        .written_as = "the chart",
        .help = R"~(draw the entries on a Smith chart too, an SVG picture written to
FILE when the run ends; hover over a point for its values. Each
port of a Touchstone file is a trace, its start and end marked
and labelled with their frequencies, named in the legend by the
file's base name. The chart goes to a temporary file beside FILE,
renamed over it only when the run completes: a run that fails or
is interrupted leaves FILE as it was. FILE may not be one of the
run's inputs)~",
        .page =
            R"~(Also draws the entries on a Smith chart normalised to Z0 (each Touchstone port as
a trace of its own colour, its first and last frequencies written beside its start
and end, named in the legend by the file's base name), an SVG picture written to
.I CHART.svg
when the run ends; hovering over a point in a browser shows its values.
The chart is written to a temporary file beside
.I CHART.svg
and renamed over it only when the run has read all its input: a run that fails or
is ended by a signal (SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGQUIT, SIGALRM, SIGXFSZ,
any whose default action ends the process) leaves an existing
.I CHART.svg
exactly as it was.
A chart that is one of the run's inputs is refused before anything is read.
The chart's traces may spill to a temporary file in
.B TMPDIR
(else
.IR /tmp ).)~",
        .handle = SetSmith,
    },
    OptionRow{
        .name = "--vswr-circle",
        .argument = "R",
        .once = true,
        .completion = Completion::kFree,
        .help = R"~(with --smith, a dashed circle on the chart where VSWR = R (R > 1),
|gamma| = (R - 1)/(R + 1), labelled "VSWR R")~",
        .page = R"~(With
.BR \-\-smith ,
draws the circle of constant VSWR
.I R
(above 1), |\(*G|\~=\~(R\~\-\~1)/(R\~+\~1), dashed and labelled
.RB \(lq "VSWR \fIR\fP" \(rq;
the legend gives its |\(*G| and return loss.
Loads inside the circle meet that VSWR.)~",
        .rules = {Rule{.order = 6, .needs = {"--smith"}, .message = "--vswr-circle needs --smith"}},
        .handle = SetVswrCircle,
    },
    OptionRow{
        .name = "--grid",
        .argument = "GRID",
        .once = true,
        .completion = Completion::kWords,
        .complete = "z y zy",
        .help = R"~(with --smith, the chart's grid: z (constant resistance and
reactance, the default), y (constant conductance and susceptance,
dashed) or zy (both))~",
        .page = R"~(With
.BR \-\-smith ,
the chart's grid:
.B z
(circles of constant resistance and arcs of constant reactance, the default),
.B y
(constant conductance and susceptance: the same grid turned half a turn, drawn dashed
in a colour of its own) or
.B zy
(both).)~",
        .rules = {Rule{.order = 7, .needs = {"--smith"}, .message = "--grid needs --smith"}},
        .handle = SetGrid,
    },
    OptionRow{
        .name = "--marker",
        .argument = "FREQ",
        .completion = Completion::kFree,
        .help = R"~(with --touchstone and --smith, a marker (M1, M2, ... in the order
given; may be repeated) on each trace at its sample nearest to
FREQ in hertz, with an SI prefix if wanted (2.45G, 915M, 100k);
of two samples as near, the first in the file. The legend gives
each marker's frequency and texts)~",
        .page = R"~(With
.B \-\-touchstone
and
.BR \-\-smith ,
marks each trace at its sample whose frequency is nearest to
.I FREQ
(in hertz; a prefix k, M, G or T and a trailing
.B Hz
may follow the number, as in
.B 2.45G
or
.BR 915MHz ).
Of two samples as near, the first in the file is taken.
The option may be repeated; the markers are named M1, M2, ... in the order given, and
the legend lists, under each trace, each marker's frequency and the sample's texts.)~",
        .rules = {Rule{.order = 8, .needs = {"--smith"}, .message = "--marker needs --smith"},
                  // Typed entries have no frequency to mark.
                  Rule{.order = 9,
                       .needs = {"--touchstone"},
                       .message = "--marker goes with --touchstone"}},
        .handle = AddMarker,
    },
    OptionRow{
        .name = "--plot",
        .argument = "FILE",
        .page_argument = "PLOT.svg",
        .once = true,
        .completion = Completion::kFiles,
        .complete = "svg",
        .file = FileUse::kWritten,
        .written_as = "the plot",
        .help = R"~(with --touchstone, draw each port's return loss against
frequency too, an SVG picture written to FILE when the run ends,
as the Smith chart is (FILE may not be one of the run's inputs);
hover over a sample for its values. With --vswr-limit or
--rl-limit, the limit is a line and the bands where a port meets
it are shaded in its colour; a --band is marked. Samples closer
than a pixel are merged, each column keeping its least and
greatest value, so that the file stays small for any sweep)~",
        .page = R"~(With
.BR \-\-touchstone ,
also draws each port's return loss (or the quantity of
.BR \-\-plot\-quantity )
against frequency, one trace per port in the colours of the Smith chart, an SVG
picture written to
.I PLOT.svg
when the run ends, as
.B \-\-smith
writes the chart: through a temporary file renamed over it only when every file
was read through, and never over one of the run's inputs.
The return loss axis points down, as engineers read it: a good match is low on
the plot for every quantity.
With
.B \-\-vswr\-limit
or
.BR \-\-rl\-limit ,
the limit is a dashed line and the bands where a port meets it (as
.B \-\-summary
finds them) are shaded in the port's colour; a
.B \-\-band
is marked by lines at its edges.
Hovering over a sample in a browser shows its values.
Samples closer than a pixel are merged: each column keeps its least and greatest
value, so that a sweep of a million frequencies gives a plot of a few megabytes
in little memory.)~",
        .rules = {Rule{
            .stage = kEntryRun,
            .order = 10,
            .needs = {"--touchstone"},
            .message = "--plot goes with --touchstone: typed entries have no frequencies"}},
        .handle = SetPlot,
    },
    OptionRow{
        .name = "--plot-quantity",
        .argument = "Q",
        .once = true,
        .completion = Completion::kWords,
        .complete = "rl vswr gamma mismatch gain",
        .help = R"~(what --plot draws: rl (return loss in dB, the default), vswr,
gamma (|gamma|), mismatch (mismatch loss in dB) or, with
--transmission, gain (each transmission's gain in dB, S21, S12, ...))~",
        .page = R"~(What
.B \-\-plot
draws:
.B rl
(return loss in dB, the default),
.BR vswr ,
.B gamma
(the magnitude of the reflection coefficient),
.B mismatch
(mismatch loss in dB) or, with
.BR \-\-transmission ,
.B gain
(the gain of each transmission, S21, S12, ..., in dB, one trace each).)~",
        .rules = {Rule{.order = 10,
                       .needs = {"--plot"},
                       .message = "--plot-quantity goes with --plot"},
                  Rule{.stage = kFileRun,
                       .order = 4,
                       .needs = {"--transmission"},
                       .applies = PlotsGain,
                       .message = "--plot-quantity gain needs --transmission"},
                  Rule{.stage = kFileRun,
                       .order = 5,
                       .excludes = "--vswr-limit",
                       .applies = PlotsGain,
                       .message = "--vswr-limit is a reflection's limit; --plot-quantity gain "
                                  "draws transmissions"},
                  Rule{.stage = kFileRun,
                       .order = 6,
                       .excludes = "--rl-limit",
                       .applies = PlotsGain,
                       .message = "--rl-limit is a reflection's limit; --plot-quantity gain draws "
                                  "transmissions"}},
        .handle = SetPlotQuantity,
    },
    OptionRow{
        .name = "--log-frequency",
        .help = R"~(with --plot, a logarithmic frequency axis; samples at 0 Hz,
which it cannot show, are counted in the legend)~",
        .page = R"~(With
.BR \-\-plot ,
a logarithmic frequency axis.
Samples at 0 Hz cannot be shown on it; the legend counts them.)~",
        .rules = {Rule{
            .order = 11, .needs = {"--plot"}, .message = "--log-frequency goes with --plot"}},
        .handle = SetLogFrequency,
    },
    OptionRow{
        .name = "--touchstone",
        .argument = "FILE",
        .repeats = true,
        .completion = Completion::kFiles,
        .complete = "'@(s+([0-9])p|ts)'",
        .file = FileUse::kRead,
        .help = R"~(a Touchstone file (.s1p, .s2p ... .sNp; versions 1 and 2.0): each
port's reflection (S11, S22 ...) at each frequency converted as by
--from gamma with that port's reference as Z0 (a one-port Z, Y, H
or G file as its impedance), mismatch loss and reflected power
included; further arguments are more files, "-" is
standard input. With --tsv: a line of field names, then per
frequency and port frequency_hz, port, the texts and the error
(first a file field if there are several files); else a table)~",
        .page = R"~(Converts the reflection at every port (S11, S22, ...) at every frequency of each
Touchstone file
.RI ( .s1p ,
.IR .s2p ", ...)"
with that port's reference impedance as Z0.
.B \-
reads the file from standard input.
With
.B \-\-tsv
the output starts with a line of the field names
.BR frequency_hz ,
.BR port ,
.BR reflection_coefficient ,
.BR impedance ,
.BR return_loss ,
.BR vswr ,
.BR mismatch_loss ,
.BR reflected_power ,
.BR error ;
with several files each line starts with a
.B file
field.
Without it the output is an aligned table.)~",
        .handle = AddTouchstone,
    },
    OptionRow{
        .name = "--transmission",
        .help = R"~(with --touchstone, also the transmissions (S21, S12 ...) at each
frequency: gain 20 log10 |S| in dB (-400 dB for |S| = 0), phase
in degrees, and group delay -(1/360) dphase/df in seconds, from
the phase unwrapped across the sweep, by central differences
inside and one-sided at the first and last frequency (none for
a file of one frequency). Lines whose port reads "21" (to port
2 from port 1; "10,1" in files of 10 ports or more) follow each
frequency's reflections; with --tsv the fields gain, phase and
group_delay come before error. A one-port file (so every Z, Y,
H and G file) has none; a file of more than 100 ports is
refused)~",
        .page = R"~(With
.BR \-\-touchstone ,
also converts each transmission (S21, S12, ...) at every frequency: the gain
20\(mulog10|S| in dB (\-400 dB for |S|\~=\~0), the phase in degrees, and the group
delay \-(1/360)\(mud\(*f/df in seconds.
The phase is unwrapped across the sweep (a step of more than 180 degrees between
neighbours is taken the shorter way round) and differenced centrally, the first and
the last frequency one-sidedly with their only neighbour; a file of one frequency has
no group delay.
The transmission lines follow each frequency's reflections, their port column reading
.B 21
for S21 (to port 2 from port 1;
.B 10,1
in a file of 10 ports or more), with gain, phase and group delay under the first three
quantities; with
.B \-\-tsv
the fields
.BR gain ,
.B phase
and
.B group_delay
come before
.BR error ,
empty on a reflection's line.
A one-port file, and so every Z, Y, H and G file, has no transmission; a file of more
than 100 ports is refused.)~",
        .rules =
            {Rule{.stage = kFileRun,
                  .order = 7,
                  .excludes = "--summary",
                  .message = "--summary and --transmission exclude each other: the summary "
                             "tells the reflections"},
             // The network is designed for a port's reflection; what it does to a path between
             // ports depends on how the other ports are terminated, which the file does not say.
             Rule{.stage = kFileRun,
                  .order = 8,
                  .excludes = "--match",
                  .message = "--match and --transmission exclude each other: the network "
                             "matches each port's reflection"},
             Rule{.stage = kEntryRun,
                  .order = 2,
                  .needs = {"--touchstone"},
                  .message = "--transmission goes with --touchstone"}},
        .handle = SetTransmission,
    },
    OptionRow{
        .name = "--ports",
        .argument = "N",
        .once = true,
        .completion = Completion::kFree,
        .help = "the port count of a file whose name is not .sNp (standard input)",
        .page = R"~(The number of ports of a Touchstone file whose name does not end in
.IR .sNp ,
such as one read from standard input, unless the file says it with
.BR "[Number of Ports]" .)~",
        .rules = {Rule{.stage = kEntryRun,
                       .order = 1,
                       .needs = {"--touchstone"},
                       .message = "--ports goes with --touchstone"}},
        .handle = SetPorts,
    },
    OptionRow{
        .name = "--band",
        .argument = "F1:F2",
        .once = true,
        .completion = Completion::kFree,
        .help = R"~(with --touchstone, only the frequencies from F1 to F2 hertz, both
included, in every output (a file with none in the band is told,
status 1); SI prefixes k, M, G, T are read, as in 2.4G:2.5G)~",
        .page = R"~(With
.BR \-\-touchstone ,
keeps only the frequencies from
.I F1
to
.I F2
hertz, both included, for every output: the rows, the summary and the chart.
A file with no frequency in the band is named on standard error, with the
frequencies it holds, and the exit status is 1.
A frequency may carry one of the prefixes
.BR k ,
.BR M ,
.B G
and
.B T
and a trailing
.BR Hz ,
as in
.BR 2.4G:2.5G .)~",
        .rules = {Rule{
            .stage = kEntryRun,
            .order = 6,
            .needs = {"--touchstone"},
            .message = "--band goes with --touchstone: typed entries have no frequencies"}},
        .handle = SetBand,
    },
    OptionRow{
        .name = "--summary",
        .help = R"~(with --touchstone, in place of the rows, per file and port: the
frequency range and sample count, the worst and the best return
loss (the best match) and where, and each band where VSWR <=
--vswr-limit (default 2) or return loss >= --rl-limit, its width
and relative width (width over centre frequency). An edge between
two samples is where the return loss in dB, linear in frequency
between them, meets the limit; a band that reaches the first or
last sample ends there, nothing is extrapolated. A failed sample
counts but is left out of the figures)~",
        .page = R"~(With
.BR \-\-touchstone ,
writes in place of the rows, per file and port: the frequency range and the
number of samples (failed ones included), the worst and the best return loss
(the best match) with their frequencies and VSWR, and each contiguous band where
VSWR is at most
.B \-\-vswr\-limit
(default 2) or, if that is given, the return loss at least
.BR \-\-rl\-limit ,
with its width and relative width (the width over the band's centre frequency).
A band's edge between two samples is the frequency where the return loss in dB,
taken as linear in frequency between them, meets the limit; a band that reaches
the first or last sample ends at that sample, as nothing is extrapolated beyond
the data.
A sample whose conversion failed counts, but is left out of the figures, and the
samples either side of it are neighbours.
A file that fails part-way is summarised as far as it was read, after its
message.)~",
        .rules = {Rule{
            .stage = kEntryRun,
            .order = 7,
            .needs = {"--touchstone"},
            .message = "--summary goes with --touchstone: typed entries have no frequencies"}},
        .handle = SetSummary,
    },
    OptionRow{
        .name = "--vswr-limit",
        .argument = "S",
        .once = true,
        .completion = Completion::kFree,
        .help = "the VSWR a band of --summary may not exceed (default 2; above 1)",
        .page = R"~(The VSWR, above 1, that a band of
.B \-\-summary
may not exceed (default 2).)~",
        .rules =
            {Rule{.stage = kFileRun,
                  .order = 10,
                  .needs = {"--summary", "--plot"},
                  .message = "--vswr-limit goes with --summary or --plot"},
             Rule{.stage = kFileRun,
                  .order = 12,
                  .excludes = "--rl-limit",
                  .message =
                      "--vswr-limit and --rl-limit exclude each other: a band meets one limit"},
             Rule{.stage = kEntryRun,
                  .order = 8,
                  .needs = {"--touchstone"},
                  .message =
                      "--vswr-limit goes with --touchstone: typed entries have no frequencies"}},
        .handle = SetVswrLimit,
    },
    OptionRow{
        .name = "--rl-limit",
        .argument = "DB",
        .once = true,
        .completion = Completion::kFree,
        .help = "the return loss in dB a band of --summary must reach, in place of\nthe VSWR limit",
        .page = R"~(The return loss in dB that a band of
.B \-\-summary
must reach, in place of the VSWR limit; it may not be given with
.BR \-\-vswr\-limit .)~",
        .rules = {Rule{.stage = kFileRun,
                       .order = 11,
                       .needs = {"--summary", "--plot"},
                       .message = "--rl-limit goes with --summary or --plot"},
                  Rule{.stage = kEntryRun,
                       .order = 9,
                       .needs = {"--touchstone"},
                       .message =
                           "--rl-limit goes with --touchstone: typed entries have no frequencies"}},
        .handle = SetRlLimit,
    },
    OptionRow{
        .name = "--min-band-width",
        .argument = "F",
        .once = true,
        .completion = Completion::kFree,
        .help = R"~(bands of --summary and --plot closer than F hertz (SI prefixes
read, as in 5M) are joined into one, then bands narrower than F
dropped, so that noise does not split a band; a joined band tells
how many it joins and its worst sample, which misses the limit)~",
        .page = R"~(Bands of
.B \-\-summary
and of
.B \-\-plot
that lie closer than
.I F
hertz (a prefix k, M, G or T may follow the number) are joined into one, from the
first one's lower edge to the last one's upper edge; then every band narrower than
.I F
is dropped.
A little noise on a sweep splits a band at each crossing of the limit: this gives the
band an engineer sees.
The summary says so in a line of its own, with how many bands were dropped, and a
joined band tells how many it joins and its worst sample, which misses the limit;
.B \-\-csv
and
.B \-\-json
carry the same figures.
0 joins and drops nothing.)~",
        .rules = {Rule{.stage = kFileRun,
                       .order = 13,
                       .needs = {"--summary", "--plot"},
                       .message = "--min-band-width goes with --summary or --plot"},
                  Rule{.stage = kFileRun,
                       .order = 14,
                       .needs = {"--vswr-limit", "--rl-limit"},
                       .applies = WithoutSummary,
                       .message = "--min-band-width with --plot needs --vswr-limit or "
                                  "--rl-limit: the plot shades no band without a limit"},
                  Rule{.stage = kEntryRun,
                       .order = 11,
                       .needs = {"--touchstone"},
                       .message = "--min-band-width goes with --touchstone: typed entries have "
                                  "no frequencies"}},
        .handle = SetMinBandWidth,
    },
    OptionRow{
        .name = "--match",
        .argument = "FREQ",
        .once = true,
        .completion = Completion::kFree,
        .help = R"~(the lossless networks that match each typed entry to Z0 at FREQ
hertz (SI prefixes read, as in 2.45G): every two-element L-network
with its parts' values and loaded Q, ranked by the return loss
that the nearest parts of --series give; and for a real Z0 the
shunt stubs and quarter-wave transformers. A complex Z0 is
matched to itself: the network's input impedance is made Z0, so
that the reflection coefficient is 0. A load no lossless network
matches fails with the reason. Typed entries: blocks, or a --csv
or --json row per solution (no --tsv). With --touchstone, each
port's sweep as seen through the network designed at the file's
sample nearest FREQ (which one, and the network, said on standard
error; standard input is read from a copy in TMPDIR))~",
        .page = R"~(Designs the lossless networks that match each typed entry to Z0 at
.I FREQ
hertz (a prefix k, M, G or T may follow the number): every two-element L-network,
with the element next to the load in series or in shunt, its parts' values and its
loaded Q, ranked by the return loss that the nearest values of
.B \-\-series
give; and, for a real Z0, the single shunt stubs (open and short) and the
quarter-wave transformers.
A complex Z0 is matched to itself: the impedance seen through the network is made
Z0, so that the reflection coefficient is 0.
A load that no lossless network matches (no resistance, |\(*G|\~\(>=\~1) fails with the
reason, and the run goes on.
Typed entries are written as blocks with aligned tables, or with
.B \-\-csv
or
.B \-\-json
as a row per solution after the entry's own columns;
.B \-\-tsv
is refused with them.
With
.BR \-\-touchstone ,
designs the network of each port at the file's sample nearest
.I FREQ
(of two as near, the first), says on standard error which sample and which network,
and writes the port's whole sweep as seen through that network, in every output form.
A port whose design is refused is left out and the exit status is 1.
Standard input, and any file that is not a regular one, is read from a copy kept in
.B TMPDIR
(else
.IR /tmp ),
as the file is read twice.)~",
        // A TSV line is one entry's texts, read by position: the networks would break its rows.
        .rules = {Rule{
            .stage = kEntryRun,
            .order = 5,
            .excludes = "--tsv",
            .message = "--match with typed entries writes no --tsv: use --csv or --json"}},
        .handle = SetMatch,
    },
    OptionRow{
        .name = "--series",
        .argument = "E",
        .once = true,
        .completion = Completion::kWords,
        .complete = "E12 E24 E48 E96",
        .help = "with --match, the standard values offered: E12, E24 (the default),\nE48 or E96",
        .page = R"~(With
.BR \-\-match ,
the series of standard values whose nearest parts are offered:
.BR E12 ,
.B E24
(the default),
.B E48
or
.BR E96 .)~",
        .rules = {Rule{.order = 12, .needs = {"--match"}, .message = "--series goes with --match"}},
        .handle = SetSeries,
    },
    OptionRow{
        .name = "--velocity-factor",
        .argument = "V",
        .once = true,
        .completion = Completion::kFree,
        .help = "with --match, the lines' velocity factor (default 1), for lengths\nin metres",
        .page = R"~(With
.BR \-\-match ,
the velocity factor of the lines, above 0 and at most 1 (default 1), by which the
stub and transformer lengths are also given in metres.)~",
        .rules = {Rule{.order = 13,
                       .needs = {"--match"},
                       .message = "--velocity-factor goes with --match"},
                  // The sweep is seen through an L-network, which has no lines.
                  Rule{.stage = kFileRun,
                       .order = 9,
                       .excludes = "--touchstone",
                       .message = "--velocity-factor does not apply to Touchstone files: their "
                                  "sweeps are matched with L-networks"}},
        .handle = SetVelocityFactor,
    },
    OptionRow{
        .name = "--network",
        .argument = "N",
        .once = true,
        .completion = Completion::kFree,
        .help = "with --touchstone and --match, the N-th network of the ranking\n(default 1)",
        .page = R"~(With
.B \-\-touchstone
and
.BR \-\-match ,
the network applied to the sweep: the
.IR N -th
L-network of the ranking (default the first).)~",
        .rules = {Rule{.order = 14, .needs = {"--match"}, .message = "--network goes with --match"},
                  // Typed entries are shown with every network; a sweep is matched with one.
                  Rule{.stage = kEntryRun,
                       .order = 3,
                       .needs = {"--touchstone"},
                       .message = "--network goes with --touchstone"}},
        .handle = SetNetwork,
    },
    OptionRow{
        .name = "--standard-parts",
        .help = "with --touchstone and --match, the network built from the nearest\nvalues of "
                "--series in place of its exact ones",
        .page = R"~(With
.B \-\-touchstone
and
.BR \-\-match ,
the network applied to the sweep is built from the nearest values of
.B \-\-series
in place of its exact ones.)~",
        .rules = {Rule{.order = 15,
                       .needs = {"--match"},
                       .message = "--standard-parts goes with --match"},
                  Rule{.stage = kEntryRun,
                       .order = 4,
                       .needs = {"--touchstone"},
                       .message = "--standard-parts goes with --touchstone"}},
        .handle = SetStandardParts,
    },
    OptionRow{
        .name = "--uncertainty-with",
        .argument = "ENTRY|FILE",
        .once = true,
        .completion = Completion::kFiles,
        .complete = "'@(s1p|ts)'",
        .file = FileUse::kReadWithTouchstone,
        .help = R"~(the mismatch uncertainty between each typed entry and the
other port, ENTRY, typed in the same mode with the same Z0:
the limits 20 log10(1 +- |Gs||Gl|) dB of the error in power
when the phases are unknown, and each port's mismatch loss;
with gamma or z, whose entries carry a phase, also the error
20 log10|1 - Gs Gl| dB and the mismatch factor
(1-|Gs|^2)(1-|Gl|^2)/|1 - Gs Gl|^2 in dB. With --touchstone
FILE, the other port is a one-port file and the figures follow
at each frequency, which both files must share row by row, as
they must their reference (one port each; "-" is standard
input). A name ending in .sNp, or "-", is a file, refused with
--from. --csv and --json give the numbers; --tsv is refused)~",
        .page =
            R"~(The mismatch uncertainty between two ports: each typed entry, and the other port's
.IR ENTRY ,
typed in the same mode and read with the same Z0.
For the reflections Gs and Gl it gives the limits of the error in the power that
reaches the load when the phases are unknown, 20\(mulog10(1\(+-|Gs||Gl|) dB, and
the mismatch loss of each port; with
.B gamma
or
.BR z ,
whose entries carry a phase, also the error itself, 20\(mulog10|1\-Gs\(muGl| dB,
and the mismatch factor (1\-|Gs|\(S2)(1\-|Gl|\(S2)/|1\-Gs\(muGl|\(S2 in dB.
A return loss or VSWR stands for a magnitude only, whatever angle it is typed with.
With
.BR \-\-touchstone ,
the other port is the one-port
.IR FILE ,
and the figures, the error and factor included, are given at each frequency; the
two files must give the same frequencies, row by row, and the same reference.
An argument whose name ends in
.RI . s N p
is a file, never an entry, and so is
.BR \- ,
standard input: both are refused with
.BR \-\-from .
A file whose name does not give its port count is read as a one-port file.
.B \-\-csv
and
.B \-\-json
give the numbers;
.BR \-\-tsv ,
.BR \-\-extras ,
.BR \-\-smith ,
.B \-\-match
and the options of a sweep's analysis do not apply.)~",
        .rules = {Rule{.stage = kUncertainty,
                       .order = 1,
                       .excludes = "--tsv",
                       .message = "--tsv does not apply to --uncertainty-with: --csv and --json "
                                  "give its numbers"},
                  Rule{.stage = kUncertainty,
                       .order = 2,
                       .excludes = "--extras",
                       .message = "--extras does not apply to --uncertainty-with"},
                  Rule{.stage = kUncertainty,
                       .order = 3,
                       .excludes = "--smith",
                       .message = "--smith does not apply to --uncertainty-with"},
                  Rule{.stage = kUncertainty,
                       .order = 4,
                       .excludes = "--match",
                       .message = "--match does not apply to --uncertainty-with"},
                  Rule{.stage = kUncertainty,
                       .order = 5,
                       .excludes = "--transmission",
                       .message = "--transmission does not apply to --uncertainty-with"},
                  Rule{.stage = kUncertainty,
                       .order = 6,
                       .excludes = "--band",
                       .message = "--band does not apply to --uncertainty-with"},
                  Rule{.stage = kUncertainty,
                       .order = 7,
                       .excludes = "--summary",
                       .message = "--summary does not apply to --uncertainty-with"},
                  Rule{.stage = kUncertainty,
                       .order = 8,
                       .excludes = "--plot",
                       .message = "--plot does not apply to --uncertainty-with"}},
        .handle = SetUncertaintyWith,
    },
    OptionRow{
        .name = "--help",
        .short_name = 'h',
        .help = "this text",
        .page = "Prints the usage text and exits.",
        .handle = SetHelp,
    },
    OptionRow{
        .name = "--version",
        .help = "the program's version",
        .page = R"~(Prints the program's name and version
.RB ( "koberlin\-cli )~" KOBERLIN_VERSION R"~(" )
and exits.)~",
        .handle = SetVersion,
    },
};

// The parser reads a value only after a long name, and the completion offers one only
// for an option that takes it.
static_assert(std::ranges::all_of(kRows, [](const OptionRow& row) {
  // Checked for every row: a row with a short name takes no argument (--help with 'h' passes), and
  // a row has a completion kind exactly when it takes an argument. --from, with MODE and kWords,
  // passes; so does --tsv, with neither.
  return (row.short_name == 0 || row.argument.empty()) &&
         (row.argument.empty() == (row.completion == Completion::kNone));
}));
// An option that names a file says what the file is to the run, so that the check that no
// output replaces an input sees it; and a file written has a name for the messages.
static_assert(std::ranges::all_of(kRows, [](const OptionRow& row) {
  // --smith passes as kFiles, kWritten and "the chart"; --touchstone as kFiles and kRead with no
  // written_as. Giving a file role to a row without file completion, or a written file without a
  // name, stops the build.
  return (row.completion == Completion::kFiles) == (row.file != FileUse::kNone) &&
         (row.file == FileUse::kWritten) == !row.written_as.empty();
}));

// A linear search by exact long name; it is constexpr so that RulesAreSound can call it while
// compiling.
constexpr bool IsOption(std::string_view name) {
  return std::ranges::any_of(kRows, [&](const OptionRow& row) { return row.name == name; });
}

// A rule names options of the table, asks one thing, and has a place of its own.
constexpr bool RulesAreSound() {
  // Walks every rule of every row; the first breach returns false and fails the static_assert
  // below.
  for (const OptionRow& row : kRows) {
    for (const OptionRule& rule : row.rules) {
      // A rule with no message counts as an unused slot and must carry nothing else: order 0, no
      // needs, no excludes.
      if (rule.message.empty()) {
        if (rule.order != 0 || !rule.needs[0].empty() || !rule.excludes.empty()) return false;
        continue;
      }
      // Only the first needs slot decides whether the rule needs anything, so needs lists must
      // fill from the front. A real rule must either need or exclude, not both and not neither,
      // and order 0 is kept for unused slots.
      const bool needs = !rule.needs[0].empty();
      if (needs == !rule.excludes.empty() || rule.order == 0) return false;
      // Every named option must be a row of the table, so a misspelling such as "--touchston"
      // stops the build.
      for (const std::string_view& name : rule.needs) {
        if (!name.empty() && !IsOption(name)) return false;
      }
      if (!rule.excludes.empty() && !IsOption(rule.excludes)) return false;
      // Compares the rule with every other real rule of the table, skipping itself by address. Two
      // rules with the same stage and order fail, whichever rows they sit in.
      for (const OptionRow& other_row : kRows) {
        for (const OptionRule& other : other_row.rules) {
          if (&other != &rule && !other.message.empty() && other.stage == rule.stage &&
              other.order == rule.order) {
            return false;
          }
        }
      }
    }
  }
  return true;
}
// Evaluated while compiling, so a broken rule stops the build rather than the run; the failure
// does not say which rule.
static_assert(RulesAreSound());

}  // namespace

// The span views the static constexpr array, so it stays valid for the whole run and keeps
// declared order.
std::span<const OptionRow> OptionRows() {
  return kRows;
}

// Matches the long name exactly, dashes included. FindOption("-h") and FindOption("help") give
// nullptr, because only "--help" is a row's name.
const OptionRow* FindOption(std::string_view name) {
  const auto row =
      std::find_if(kRows.begin(), kRows.end(), [&](const OptionRow& r) { return r.name == name; });
  // A pointer into the static table, never owned by the caller; nullptr when no row has that name.
  return row == kRows.end() ? nullptr : &*row;
}

}  // namespace koberlin::cli
