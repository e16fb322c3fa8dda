#include "cli/options.h"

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

}  // namespace

Options ParseOptions(const std::vector<std::string>& args) {
  Options options;
  bool mode_given = false;
  bool options_ended = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (options_ended || arg.rfind("--", 0) != 0) {
      if (arg == "-h" && !options_ended) {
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
      const std::string mode = value();
      const auto parsed = ModeNamed(mode);
      if (!parsed) throw UsageError("unknown mode '" + mode + "' (use gamma, rl, vswr or z)");
      options.mode = *parsed;
      mode_given = true;
    } else if (name == "--z0") {
      options.z0 = value();
    } else if (name == "--tsv" && equals == std::string::npos) {
      options.tsv = true;
    } else if (name == "--help" && equals == std::string::npos) {
      options.help = true;
    } else {
      throw UsageError("unknown option '" + arg + "'");
    }
  }
  if (!mode_given && !options.help) throw UsageError("missing --from MODE");
  return options;
}

const char* UsageText() {
  return "usage: koberlin-cli --from MODE [--z0 TEXT] [--tsv] [VALUE ...]\n"
         "\n"
         "Converts each VALUE (or, with none, each line of standard input) from one\n"
         "statement of a load's mismatch into the other three.\n"
         "\n"
         "  --from MODE  what the values are: gamma (reflection coefficient), rl (return\n"
         "               loss in dB), vswr, or z (load impedance in ohms)\n"
         "  --z0 TEXT    reference impedance, read like any value (default \"50\")\n"
         "  --tsv        one line per entry: reflection coefficient, impedance, return\n"
         "               loss, VSWR and the error, if any, separated by tabs\n"
         "  --help       this text\n"
         "\n"
         "Values are typed as in the window:\n"
         "  -30                 a magnitude\n"
         "  -30 < -124          magnitude and phase in degrees (\"/\" works too)\n"
         "  0.35 - j0.87        real and imaginary parts (\"i\" works too)\n"
         "  3e-2 + i1.2e-4      with exponents\n"
         "\n"
         "Examples:\n"
         "  koberlin-cli --from gamma \"0.2 + j0.3\"\n"
         "  koberlin-cli --from rl \"30 < 45\"\n"
         "  koberlin-cli --from vswr 2\n"
         "  koberlin-cli --from z --z0 75 \"50 - j25\"\n"
         "  koberlin-cli --from z --tsv < impedances.txt > results.tsv\n"
         "\n"
         "Exit status: 0 when every entry converted, 1 when any raised an error,\n"
         "2 for a usage error.\n";
}

}  // namespace koberlin::cli
