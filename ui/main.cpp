// The calculator window program: no arguments of its own, exit code 0.

#include <QApplication>

#include "ui/application.h"
#include "ui/form1.h"
#include "ui/forms.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  koberlin::SetUpApplication(
      koberlin::TitleFromProgramPath(QCoreApplication::applicationFilePath()));
  const koberlin::Forms forms;
  koberlin::Form1->show();
  return QApplication::exec();
}
