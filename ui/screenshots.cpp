// Draws the three windows into PNG files for the documentation, the main window after
// the calculation the README describes. scripts/screenshots runs it on the offscreen
// platform, once at 100% and once with QT_SCALE_FACTOR=2.
//
//   koberlin_screenshots <directory> main-window.png [about.png quick-help.png]

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <cstdio>

#include "ui/about.h"
#include "ui/application.h"
#include "ui/form1.h"
#include "ui/forms.h"
#include "ui/quickhlp.h"

namespace {

bool Save(QWidget* window, const QDir& directory, const QString& name) {
  window->show();
  QApplication::processEvents();
  const bool saved = window->grab().save(directory.filePath(name));
  if (!saved) std::fprintf(stderr, "cannot write %s\n", qPrintable(directory.filePath(name)));
  window->hide();
  return saved;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const QStringList args = QCoreApplication::arguments();
  if (args.size() != 3 && args.size() != 5) {
    std::fprintf(stderr, "usage: %s <directory> main-window.png [about.png quick-help.png]\n",
                 argv[0]);
    return 2;
  }
  koberlin::SetUpApplication(QStringLiteral("Koberlin"));
  const koberlin::Forms forms;
  koberlin::Form1->findChild<QLineEdit*>(QStringLiteral("ReflCoeffEdit"))
      ->setText(QStringLiteral("0.2 + j0.3"));
  koberlin::Form1->findChild<QPushButton*>(QStringLiteral("CalculateBtn"))->click();

  const QDir directory(args[1]);
  bool saved = Save(koberlin::Form1, directory, args[2]);
  if (args.size() == 5) {
    saved = Save(koberlin::AboutBox, directory, args[3]) && saved;
    saved = Save(koberlin::QuickHelpDlg, directory, args[4]) && saved;
  }
  return saved ? 0 : 1;
}
