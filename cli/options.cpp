#include "cli/options.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

namespace koberlin::cli {
namespace {

std::optional<TCalcMode> ModeNamed(std::string_view name) {
  if (name == "gamma") return cmReflCoeff;
  if (name == "rl") return cmReturnLoss;
  if (name == "vswr") return cmVSWR;
  if (name == "z") return cmImpedance;
  return std::nullopt;
}

// "-30", "-.5", "- 30", "-j3": a negative entry rather than a mistyped option.
bool IsDashValue(std::string_view arg) {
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

}  // namespace

Options ParseOptions(const std::vector<std::string>& args) {
  Options options;
  bool mode_given = false;
  bool z0_given = false;
  bool smith_given = false;
  bool ports_given = false;
  bool options_ended = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (options_ended || arg.rfind("--", 0) != 0) {
      if (!options_ended && arg.rfind('-', 0) == 0 && !IsDashValue(arg)) {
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

const char* UsageText() {
  return "usage: koberlin-cli --from MODE [--z0 TEXT] [--tsv [--header]] [--extras]\n"
         "                    [--strict] [--smith FILE] [VALUE ...]\n"
         "       koberlin-cli --touchstone FILE [--ports N] [--tsv] [--smith FILE] [FILE ...]\n"
         "       koberlin-cli -h | --help | --version\n"
         "\n"
         "Converts each VALUE (or, with none, each line of standard input) from one\n"
         "statement of a load's mismatch into the other three; or the reflection at every\n"
         "port of measured Touchstone files.\n"
         "\n"
         "  --from MODE  what the values are: gamma (reflection coefficient), rl (return\n"
         "               loss in dB), vswr, or z (load impedance in ohms)\n"
         "  --z0 TEXT    reference impedance, read like any value (default \"50\"); text\n"
         "               that holds no number reads as 0, as in the window, with a warning\n"
         "  --tsv        one line per entry: reflection coefficient, impedance, return\n"
         "               loss, VSWR and the error, if any, separated by tabs; in the\n"
         "               entry's own field a tab, CR, LF, NUL and backslash read \\t, \\r,\n"
         "               \\n, \\0 and \\\\, other control characters \\xHH, as in messages\n"
         "  --header     with --tsv, first a line of the field names: reflection_coefficient,\n"
         "               impedance, return_loss, vswr, [mismatch_loss, reflected_power,] error\n"
         "  --extras     also the mismatch loss, -10 log10(1 - |gamma|^2) dB, and the\n"
         "               reflected power, 100 |gamma|^2 %; for |gamma| >= 1 (a lossless or\n"
         "               active load) the loss reads as 200 dB\n"
         "  --strict     an entry the window would read only by guessing (text not read,\n"
         "               an entry cut at 100 characters, no number, a number beyond range)\n"
         "               fails with the reason; without --strict it converts as in the\n"
         "               window, and a warning on standard error says what was guessed\n"
         "  --smith FILE draw the entries on a Smith chart too, an SVG picture written to\n"
         "               FILE when the run ends; hover over a point for its values. Each\n"
         "               port of a Touchstone file is a trace, start and end marked. The\n"
         "               chart goes to a temporary file beside FILE, renamed over it only\n"
         "               when the run completes: a run that fails or is interrupted leaves\n"
         "               FILE as it was. FILE may not be one of the run's inputs\n"
         "  --touchstone FILE\n"
         "               a Touchstone file (.s1p, .s2p ... .sNp; versions 1 and 2.0): each\n"
         "               port's reflection (S11, S22 ...) at each frequency converted as by\n"
         "               --from gamma with that port's reference as Z0 (a one-port Z, Y, H\n"
         "               or G file as its impedance), mismatch loss and reflected power\n"
         "               included; further arguments are more files, \"-\" is\n"
         "               standard input. With --tsv: a line of field names, then per\n"
         "               frequency and port frequency_hz, port, the texts and the error\n"
         "               (first a file field if there are several files); else a table\n"
         "  --ports N    the port count of a file whose name is not .sNp (standard input)\n"
         "  -h, --help   this text\n"
         "  --version    the program's version\n"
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

std::string VersionText() {
  return std::string("koberlin-cli ") + KOBERLIN_VERSION + "\n";
}

}  // namespace koberlin::cli
