// Draws the measurement window into a PNG for the documentation: FILE open, marker A on
// its middle frequency and the VSWR 2 circle on. scripts/screenshots runs it on the
// offscreen platform, once at 100% and once with QT_SCALE_FACTOR=2.
//
//   koberlin_measurement_screenshots FILE OUT.png

#include <QAction>
#include <QApplication>
#include <QInputDialog>
#include <QTimer>
#include <cstdio>

#include "ui/application.h"
#include "ui/measurement/measurement_window.h"
#include "ui/measurement/smith_view.h"

using koberlin::measurement::MeasurementWindow;

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: koberlin_measurement_screenshots FILE OUT.png\n");
    return 2;
  }
  koberlin::SetUpApplication(QStringLiteral("Koberlin"));
  MeasurementWindow window;
  window.resize(1100, 620);
  const QString out = QString::fromLocal8Bit(argv[2]);
  QObject::connect(&window, &MeasurementWindow::ReadingDone, &window, [&] {
    const auto& sweep = window.sweeps().front();
    emit window.findChild<koberlin::measurement::SmithView*>()->markerPlaced(
        {0, false, 0, sweep.frequency_hz.size() / 2});
    // The VSWR circle's limit is asked in a dialog: accepted as offered, 2.
    QTimer::singleShot(0, [] {
      if (auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget())) {
        dialog->accept();
      }
    });
    window.findChild<QAction*>(QStringLiteral("VswrCircleAction"))->trigger();
    QTimer::singleShot(300, [&] {
      const bool saved = window.grab().save(out);
      if (!saved) std::fprintf(stderr, "cannot write %s\n", qPrintable(out));
      QApplication::exit(saved ? 0 : 1);
    });
  });
  window.OpenFiles({QString::fromLocal8Bit(argv[1])});
  return QApplication::exec();
}
