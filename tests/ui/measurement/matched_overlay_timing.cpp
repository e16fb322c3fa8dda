// How long the matching panel takes with a sweep of a million frequencies: to design and
// list the solutions of a sample, and to overlay a matched sweep (the time the window's
// thread is held when a network is chosen, and the time until the overlay arrives from
// the worker). Writes the file it times (a one-port resonance) beside
// the working directory's temporary files and prints milliseconds of wall time.
//   QT_QPA_PLATFORM=offscreen matched_overlay_timing [frequencies]

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <string>

#include "sweep/sweep.h"
#include "ui/measurement/matching_panel.h"
#include "ui/measurement/sweep_loader.h"

using koberlin::measurement::MatchingPanel;
using koberlin::sweep::Sweep;

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const long frequencies = argc > 1 ? std::stol(argv[1]) : 1000000;
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("resonance.s1p"));
  {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return 1;
    std::string text = "# HZ S RI R 50\n";
    for (long i = 0; i < frequencies; ++i) {
      // A series resonance off 50 ohms, from 1 to 4 GHz.
      const double f = 1e9 + 3e9 * static_cast<double>(i) / static_cast<double>(frequencies);
      const double x = 40 * (f / 2.45e9 - 2.45e9 / f);
      const double r = 20;
      const double d = (r + 50) * (r + 50) + x * x;
      const double re = ((r - 50) * (r + 50) + x * x) / d;
      const double im = 2 * 50 * x / d;
      char row[96];
      text.append(row, static_cast<std::size_t>(
                           std::snprintf(row, sizeof row, "%.0f %.12g %.12g\n", f, re, im)));
    }
    file.write(text.data(), static_cast<qint64>(text.size()));
  }
  Sweep sweep;
  koberlin::measurement::LoadSweep(path.toStdString(), sweep, {});

  MatchingPanel panel;
  QSignalSpy spy(&panel, &MatchingPanel::overlayChanged);
  QElapsedTimer clock;
  clock.start();
  panel.SetSample(sweep, {0, false, 0, sweep.frequency_hz.size() / 2});
  const double designed = static_cast<double>(clock.nsecsElapsed()) / 1e6;
  clock.restart();
  panel.networkTable()->selectRow(0);
  const double held = static_cast<double>(clock.nsecsElapsed()) / 1e6;
  if (!spy.wait(600000)) return 1;
  const double arrived = static_cast<double>(clock.nsecsElapsed()) / 1e6;
  std::printf(
      "%zu samples: designed and listed in %.2f ms; on choosing, window thread held "
      "%.2f ms, overlay after %.0f ms\n",
      sweep.frequency_hz.size(), designed, held, arrived);
  std::printf("file: %s\n", qPrintable(path));
  std::fflush(stdout);
  if (argc > 2) std::getchar();  // keeps the file for the converter's timing
  return 0;
}
