#pragma once
// The batch converter's command line:
//   koberlin-cli --from MODE [--z0 TEXT] [--tsv [--header]] [--extras] [--smith FILE]
//                [VALUE ...]
//   koberlin-cli --touchstone FILE [--ports N] [--tsv] [--smith FILE] [FILE ...]

#include <stdexcept>
#include <string>
#include <vector>

#include "calc/calculate.h"

namespace koberlin::cli {

struct Options {
  TCalcMode mode = cmReflCoeff;
  std::string z0 = "50";
  bool tsv = false;
  bool header = false;  // --tsv starts with a line of field names
  bool extras = false;  // mismatch loss and reflected power too
  std::string smith;    // --smith FILE: a Smith chart of the run; "" for none
  bool help = false;
  bool version = false;
  std::vector<std::string> values;  // empty: read entries from standard input
  // Touchstone files to convert in place of values ("-" is standard input), and the port
  // count for those whose name does not give it (0: none given).
  std::vector<std::string> touchstone_files;
  std::size_t ports = 0;
};

// A command line that cannot be run; what() is the one-line reason.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Options are long ("--from rl" or "--from=rl"); "--" ends them. Any other argument,
// "-30 < -124" included, is a value, so negative entries need no quoting tricks.
Options ParseOptions(const std::vector<std::string>& args);

const char* UsageText();
// "koberlin-cli 1.0.0" and a newline.
std::string VersionText();

}  // namespace koberlin::cli
