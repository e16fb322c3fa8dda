// The calculator window program, exit code 0. Arguments are network files, opened in the
// measurement window instead of showing the calculator.

#include <QApplication>

#include "ui/application.h"
#include "ui/form1.h"
#include "ui/forms.h"
#include "ui/guarded.h"
#include "ui/measurement_launcher.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  koberlin::SetUpApplication(
      koberlin::TitleFromProgramPath(QCoreApplication::applicationFilePath()));
  const koberlin::Forms forms;
  const QStringList files = QCoreApplication::arguments().mid(1);
  if (files.isEmpty()) {
    koberlin::Form1->show();
  } else {
    // The calculator shows instead should the measurement window fail to open.
    bool opened = false;
    koberlin::Guarded([&] {
      koberlin::OpenMeasurement(files);
      opened = true;
    })();
    if (!opened) koberlin::Form1->show();
  }
  return QApplication::exec();
}
