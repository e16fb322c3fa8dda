/*
 * Builds the program's usage and version texts. The usage text is a fixed synopsis, then one help
 * entry for each row of the option table in the table's order, then fixed notes on value syntax,
 * examples and exit status. HelpEntry lays each row out as an indented label padded to a fixed
 * column, with every line of the row's help text starting at that column. The table alone
 * therefore decides which options the help lists and in what order.
 */
#include <string>

#include "cli/option_table.h"
#include "cli/options.h"

namespace koberlin::cli {
namespace {

// Where an option's help text starts: a label longer than this column allows stands on
// a line of its own.
constexpr std::size_t kHelpColumn = 15;

// "  --from MODE  what the values are: ...", the text's further lines under its first.
std::string HelpEntry(const OptionRow& row) {
  // Every label starts with a two-space indent, so "--help" with short name 'h' becomes "  -h,
  // --help".
  std::string label = "  ";
  // A zero short name means none; adding the char to the std::string temporary appends one
  // character, not a number.
  if (row.short_name != 0) label += std::string("-") + row.short_name + ", ";
  label += row.name;
  // The argument follows after one space only when the row declares one, so "--from" gives "
  // --from MODE", 13 characters.
  if (!row.argument.empty()) label += std::string(" ") + std::string(row.argument);
  std::string entry = label;
  // The +1 keeps at least one blank between label and text. "  --from MODE" (13) gives 14, which
  // is not above 15, so 2 spaces pad it. A 15-character label gives 16 and moves the text to the
  // next line, indented 15 spaces. "  --uncertainty-with ENTRY|FILE" also goes there.
  if (label.size() + 1 > kHelpColumn) {
    entry += "\n" + std::string(kHelpColumn, ' ');
  } else {
    // This branch runs only when label.size() + 1 <= kHelpColumn, so the subtraction cannot wrap;
    // a 14-character label gets exactly one space.
    entry += std::string(kHelpColumn - label.size(), ' ');
  }
  // Help texts hold their own line breaks, some in raw strings and some as "\n". Indenting after
  // each one lines every further line up under the first.
  for (const char c : row.help) {
    entry += c;
    if (c == '\n') entry += std::string(kHelpColumn, ' ');
  }
  // The closing newline ends the entry, so the next row's label starts on a line of its own.
  return entry + "\n";
}

}  // namespace

// Assembles synopsis, option list and notes in that fixed order; only the middle part varies, with
// the table.
std::string UsageText() {
  std::string text =
      "usage: koberlin-cli --from MODE [--z0 TEXT] [--tsv [--header] | --csv | --json]\n"
      "                    [--extras] [--strict] [--smith FILE]\n"
      "                    [--match FREQ [--series E] [--velocity-factor V]] [VALUE ...]\n"
      "       koberlin-cli --touchstone FILE [--ports N] [--transmission]\n"
      "                    [--tsv | --csv | --json] [--smith FILE] [--band F1:F2]\n"
      "                    [--summary [--vswr-limit S | --rl-limit DB]]\n"
      "                    [--min-band-width F]\n"
      "                    [--plot FILE [--plot-quantity Q] [--log-frequency]]\n"
      "                    [--match FREQ [--network N] [--standard-parts] [--series E]]\n"
      "                    [FILE ...]\n"
      "       koberlin-cli --from MODE [--z0 TEXT] --uncertainty-with ENTRY\n"
      "                    [--csv | --json] [--strict] [VALUE ...]\n"
      "       koberlin-cli --touchstone FILE --uncertainty-with FILE [--ports N]\n"
      "                    [--csv | --json]\n"
      "       koberlin-cli -h | --help | --version\n"
      "\n"
      "Converts each VALUE (or, with none, each line of standard input) from one\n"
      "statement of a load's mismatch into the other three; or the reflection at every\n"
      "port of measured Touchstone files.\n"
      "\n";
  // OptionRows yields the rows in declared order, so reordering the table reorders this list.
  for (const OptionRow& row : OptionRows()) text += HelpEntry(row);
  return text +
         "\n"
         "Values are typed as in the window:\n"
         "  -30                 a magnitude\n"
         "  -30 < -124          magnitude and phase in degrees (\"/\" works too)\n"
         "  0.35 - j0.87        real and imaginary parts (\"i\" works too)\n"
         "  3e-2 + i1.2e-4      with exponents\n"
         "A word that starts with \"-\" and a digit, \".\", a blank, \"i\" or \"j\" is a value\n"
         "(-30, -.5, -j3), and so is \"-\" alone; \"--\" ends the options.\n"
         "A line of standard input ends at LF, CR LF or a lone CR. A line is held up to\n"
         "1 MiB: a longer entry fails with \"line too long\" and the run goes on with the\n"
         "next line, and a longer line of a Touchstone file is an error in that file.\n"
         "\n"
         "Examples:\n"
         "  koberlin-cli --from gamma \"0.2 + j0.3\"\n"
         "  koberlin-cli --from rl \"30 < 45\"\n"
         "  koberlin-cli --from vswr 2\n"
         "  koberlin-cli --from z --z0 75 \"50 - j25\"\n"
         "  koberlin-cli --from z --tsv --header < impedances.txt > results.tsv\n"
         "  koberlin-cli --from z --smith loads.svg \"50\" \"25 + j25\" \"100 - j50\"\n"
         "\n"
         "  $ koberlin-cli --from gamma --extras \"0.2 + j0.3\"\n"
         "  Reflection Coefficient: 0.2 + j0.3\n"
         "  Return Loss:            8.861 dB + <56.310 degs\n"
         "  VSWR:                   2.128 + <56.310 degs\n"
         "  Impedance:              59.589 + j41.096 ohms\n"
         "  Mismatch Loss:          0.605 dB\n"
         "  Reflected Power:        13.000 %\n"
         "\n"
         "  $ cat antenna.s1p\n"
         "  # MHz S MA R 75\n"
         "  100 0.2 45\n"
         "  $ koberlin-cli --touchstone antenna.s1p --tsv\n"
         "  frequency_hz\tport\treflection_coefficient\timpedance\treturn_loss\tvswr\t"
         "mismatch_loss\treflected_power\terror\n"
         "  100000000\t1\t0.141 + j0.141\t95.093 + j28.017 ohms\t13.979 dB + <45.000 degs\t"
         "1.500 + <45.000 degs\t0.177 dB\t4.000 %\t\n"
         "\n"
         "Exit status: 0 when every entry converted, 1 when any raised an error (the others\n"
         "are still converted) or a Touchstone file was malformed or held no network data\n"
         "(reported as FILE:LINE: message; the next file follows), 2 for a usage error or\n"
         "a chart that would replace an input, 3 when standard input or a file could not\n"
         "be read (a Touchstone file that cannot be opened is reported and the next file\n"
         "follows; standard input that fails, or runs on past 1 GiB without a line end,\n"
         "stops the run) or standard output or the chart could not be written (the run\n"
         "stops at once), 4 when the program itself failed (out of memory). The chart is\n"
         "written only by a run that read all its input.\n";
}

// KOBERLIN_VERSION must expand to a string literal, since the table's --version page text splices
// it between two raw literals. Here it is appended to a std::string.
std::string VersionText() {
  return std::string("koberlin-cli ") + KOBERLIN_VERSION + "\n";
}

}  // namespace koberlin::cli
