// The calculator window program, exit code 0. Arguments are network files, opened in the
// measurement window instead of showing the calculator.

#include <QApplication>

#include "ui/application.h"
#include "ui/forms.h"
#include "ui/measurement_launcher.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  koberlin::SetUpApplication(
      koberlin::TitleFromProgramPath(QCoreApplication::applicationFilePath()));
  const koberlin::Forms forms;
  koberlin::ShowFirstWindow(QCoreApplication::arguments().mid(1));
  return QApplication::exec();
}
