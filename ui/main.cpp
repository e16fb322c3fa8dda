// The calculator window program, exit code 0. Arguments are network files, opened in the
// measurement window instead of showing the calculator; --help and --version print and
// end, as a usage error does (ui/command_line.h).

#include <QApplication>

#include "ui/application.h"
#include "ui/command_line.h"
#include "ui/forms.h"
#include "ui/measurement_launcher.h"

int main(int argc, char* argv[]) {
  // --help or --version alone is answered before Qt looks for a display: it needs none.
  if (argc == 2) {
    const koberlin::CommandLine line =
        koberlin::ParseCommandLine({QString::fromLocal8Bit(argv[1])});
    if (line.action == koberlin::CommandLine::Action::kHelp ||
        line.action == koberlin::CommandLine::Action::kVersion) {
      return *koberlin::AnswerCommandLine(line);
    }
  }
  QApplication app(argc, argv);
  const koberlin::CommandLine line =
      koberlin::ParseCommandLine(QCoreApplication::arguments().mid(1));
  if (const std::optional<int> status = koberlin::AnswerCommandLine(line)) return *status;
  koberlin::SetUpApplication(
      koberlin::TitleFromProgramPath(QCoreApplication::applicationFilePath()));
  const koberlin::Forms forms;
  koberlin::ShowFirstWindow(line.files);
  return QApplication::exec();
}
