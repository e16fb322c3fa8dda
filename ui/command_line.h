#pragma once
// The program's own command line, what is left of it once QApplication has taken Qt's
// options out: --help, --version, and the network files to open in the measurement
// window. "--" ends the options, so that a file whose name starts with "-" can be named.

#include <QString>
#include <QStringList>
#include <optional>

namespace koberlin {

struct CommandLine {
  enum class Action { kRun, kHelp, kVersion, kUsageError };
  Action action = Action::kRun;
  QStringList files;  // for kRun
  QString error;      // for kUsageError: "unknown option '-x'"
};

// Reads `arguments` (the program's name left out) in order: the first of --help,
// --version and an unknown option decides, else every argument is a file.
CommandLine ParseCommandLine(const QStringList& arguments);

// For a line that does not run the windows: prints the usage or the version on standard
// output (status 0), or the error and a hint on standard error (status 2); nullopt for
// kRun. A failed write to standard output is reported, with status 1.
std::optional<int> AnswerCommandLine(const CommandLine& line);

}  // namespace koberlin
