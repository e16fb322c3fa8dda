// Opens network files in the measurement window, offscreen, and reports how long the read
// took until both views were drawn, and the longest the event loop went unserved meanwhile
// (its 5 ms timer's largest gap), both from the moment the shown window is asked to open
// them: the window must answer within 50 ms while it reads. Then the hover: the pointer
// moved onto samples of the first file's first port, on the Smith chart and on the plot,
// each move timed until its view is redrawn (median and 99th percentile). Peak memory: run
// it under GNU time (measure.sh). The timer's largest gap while the window is idle, before
// the read, is told first: a virtual machine's own stalls show there.
//
//   bench_open_sweep FILE...

#include <QApplication>
#include <QChartView>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <random>
#include <vector>

#include "ui/application.h"
#include "ui/measurement/measurement_window.h"
#include "ui/measurement/plot_view.h"
#include "ui/measurement/smith_view.h"

namespace {

constexpr int kSettleMs = 500;
constexpr int kIdleMs = 2000;
constexpr int kHovers = 300;

using koberlin::measurement::MeasurementWindow;
using koberlin::measurement::PlotView;
using koberlin::measurement::SmithView;

// The pointer moved to `at` in `target`, then `shown` repainted; the times in ms.
template <typename Position>
std::vector<double> HoverTimes(QWidget* target, QWidget* shown, std::size_t samples,
                               Position position) {
  std::mt19937 random(18);
  std::vector<double> times;
  for (int i = 0; i < kHovers; ++i) {
    const QPointF at = position(random() % samples);
    QElapsedTimer clock;
    clock.start();
    QMouseEvent move(QEvent::MouseMove, at, target->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    shown->repaint();
    times.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
  }
  std::ranges::sort(times);
  return times;
}

void Report(const char* view, const std::vector<double>& times) {
  std::printf("hover on the %s: median %.2f ms, 99th percentile %.2f ms (%zu moves)\n", view,
              times[times.size() / 2], times[times.size() * 99 / 100], times.size());
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  koberlin::SetUpApplication(QStringLiteral("Koberlin"));
  MeasurementWindow window;
  window.resize(1100, 620);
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
  auto* smith = window.findChild<SmithView*>();
  auto* plot = window.findChild<PlotView*>();
  std::optional<qint64> read;
  bool reported = false;
  // Both views drawn: the chart's picture and the plot's traces, which long sweeps have
  // drawn on worker threads, then the window painted whole.
  const auto drawn_yet = [&] {
    if (!read || reported) return;
    // A paint asks the chart's worker for its picture.
    window.repaint();
    if (smith->PicturePending() || plot->TracesPending()) return;
    reported = true;
    const qint64 drawn = clock.elapsed();
    tick.stop();
    std::size_t frequencies = 0;
    for (const auto& sweep : window.sweeps()) frequencies += sweep.frequency_hz.size();
    std::printf(
        "read %zu frequencies in %lld ms, both views drawn at %lld ms; longest the window "
        "went unanswered: %lld ms, ending at %lld ms\n",
        frequencies, *read, drawn, longest_gap, longest_at);
    if (frequencies == 0) return QApplication::exit(1);
    const auto& sweep = window.sweeps().front();
    const auto& trace = sweep.reflections.front();
    Report("Smith chart", HoverTimes(smith, smith, sweep.frequency_hz.size(), [&](std::size_t s) {
             return smith->ChartPoint(trace.re[s], trace.im[s]);
           }));
    QWidget* viewport = plot->chartView()->viewport();
    Report("plot", HoverTimes(viewport, viewport, sweep.frequency_hz.size(), [&](std::size_t s) {
             return plot->PositionOf({0, false, 0, s});
           }));
    QApplication::quit();
  };
  QObject::connect(&window, &MeasurementWindow::ReadingDone, [&] {
    read = clock.elapsed();
    // Later, as the window's own paint comes after the handler that read the file.
    QTimer::singleShot(0, &window, drawn_yet);
  });
  QObject::connect(smith, &SmithView::pictureDrawn, drawn_yet);
  QObject::connect(plot, &PlotView::tracesShown, drawn_yet);
  // The window first drawn (fonts loaded and all), so that what is measured is the read.
  window.show();
  // The same timer while the window is idle first: what the machine alone delays it by.
  QTimer::singleShot(kSettleMs, [&] {
    clock.start();
    tick.start(5);
  });
  QTimer::singleShot(kSettleMs + kIdleMs, [&] {
    std::printf("idle, the longest the window went unanswered: %lld ms\n", longest_gap);
    clock.start();
    last_tick = 0;
    longest_gap = 0;
    window.OpenFiles(QApplication::arguments().mid(1));
  });
  return QApplication::exec();
}
