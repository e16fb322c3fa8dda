// Opens network files in the measurement window, offscreen, and reports how long the read
// took and the longest the event loop went unserved meanwhile (its 5 ms timer's largest
// gap), both from the moment the shown window is asked to open them: the window must answer
// within 50 ms while it reads. Peak memory: run it under
// GNU time (measure.sh).
//
//   bench_open_sweep FILE...

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>

#include "ui/application.h"
#include "ui/measurement/measurement_window.h"

constexpr int kSettleMs = 500;

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  koberlin::SetUpApplication(QStringLiteral("Koberlin"));
  koberlin::measurement::MeasurementWindow window;
  QElapsedTimer clock;
  qint64 last_tick = 0;
  qint64 longest_gap = 0;
  qint64 longest_at = 0;
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, [&] {
    const qint64 now = clock.elapsed();
    if (now - last_tick > longest_gap) {
      longest_gap = now - last_tick;
      longest_at = now;
    }
    last_tick = now;
  });
  QObject::connect(&window, &koberlin::measurement::MeasurementWindow::ReadingDone, [&] {
    std::size_t frequencies = 0;
    for (const auto& sweep : window.sweeps()) frequencies += sweep.frequency_hz.size();
    std::printf(
        "read %zu frequencies in %lld ms; longest the window went unanswered: %lld ms, ending "
        "at %lld ms\n",
        frequencies, clock.elapsed(), longest_gap, longest_at);
    QApplication::quit();
  });
  // The window first drawn (fonts loaded and all), so that what is measured is the read.
  window.show();
  QTimer::singleShot(kSettleMs, [&] {
    clock.start();
    tick.start(5);
    window.OpenFiles(QApplication::arguments().mid(1));
  });
  return QApplication::exec();
}
