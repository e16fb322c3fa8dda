#include "ui/command_line.h"

#include <cstdio>

namespace koberlin {
namespace {

constexpr int kStatusOk = 0;
constexpr int kStatusWriteError = 1;
constexpr int kStatusUsage = 2;

constexpr char kUsage[] =
    "Usage: koberlin [Qt options] [--] [FILE ...]\n"
    "       koberlin --help | --version\n"
    "\n"
    "Shows the mismatch calculator; with FILEs, reads those Touchstone files into the\n"
    "measurement window instead, which then shows without the calculator (Tools,\n"
    "Calculator shows it).\n"
    "\n"
    "  --help     this text\n"
    "  --version  the program's version\n"
    "  --         ends the options: every argument after it is a FILE\n"
    "\n"
    "Qt's own options apply too, such as -platform NAME, -style NAME and -reverse.\n";

constexpr char kVersion[] = "koberlin " KOBERLIN_VERSION "\n";

}  // namespace

CommandLine ParseCommandLine(const QStringList& arguments) {
  CommandLine line;
  bool options = true;
  for (const QString& argument : arguments) {
    if (options && argument == QLatin1String("--")) {
      options = false;
    } else if (options && argument == QLatin1String("--help")) {
      return {CommandLine::Action::kHelp, {}, {}};
    } else if (options && argument == QLatin1String("--version")) {
      return {CommandLine::Action::kVersion, {}, {}};
    } else if (options && argument.startsWith(u'-')) {
      return {CommandLine::Action::kUsageError,
              {},
              QStringLiteral("unknown option '%1'").arg(argument)};
    } else {
      line.files << argument;
    }
  }
  return line;
}

std::optional<int> AnswerCommandLine(const CommandLine& line) {
  switch (line.action) {
    case CommandLine::Action::kRun:
      return std::nullopt;
    case CommandLine::Action::kUsageError:
      std::fprintf(stderr, "koberlin: %s\nTry 'koberlin --help'.\n",
                   line.error.toLocal8Bit().constData());
      return kStatusUsage;
    case CommandLine::Action::kHelp:
    case CommandLine::Action::kVersion:
      break;
  }
  std::fputs(line.action == CommandLine::Action::kHelp ? kUsage : kVersion, stdout);
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fputs("koberlin: write error\n", stderr);
    return kStatusWriteError;
  }
  return kStatusOk;
}

}  // namespace koberlin
