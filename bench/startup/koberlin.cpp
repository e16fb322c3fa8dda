// The calculator's start-up exactly as ui/main.cpp does it, ending once Form1 is shown.

#include <QApplication>

#include "quit_when_shown.h"
#include "ui/application.h"
#include "ui/form1.h"
#include "ui/forms.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  koberlin::SetUpApplication(
      koberlin::TitleFromProgramPath(QCoreApplication::applicationFilePath()));
  const koberlin::Forms forms;
  const QuitWhenShown quit(koberlin::Form1);
  koberlin::Form1->show();
  return QApplication::exec();
}
