// Opens network files in the measurement window, offscreen, and reports how long the read
// took until both views were drawn, and the longest the event loop went unserved meanwhile
// (its 5 ms timer's largest gap), both from the moment the shown window is asked to open
// them: the window must answer within 50 ms while it reads. Beside each gap, the longest
// single event the window handled in it, and what it was: a gap much longer than any event
// is the machine's, not the window's. Then the hover: the pointer moved onto samples of
// the first file's first port, on the Smith chart and on the plot, each move timed until
// its view is redrawn (median and 99th percentile). Peak memory: run it under GNU time
// (measure.sh). The timer's largest gap while the window is idle, before the read, is told
// first: a virtual machine's own stalls show there.
//
//   bench_open_sweep FILE...

#include <QApplication>
#include <QByteArray>
#include <QChartView>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <random>
#include <utility>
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

// The application, timing every event it hands out from its event loop: the longest one
// since the last Take(), and what it was.
class TimedApplication : public QApplication {
 public:
  using QApplication::QApplication;

  struct Longest {
    qint64 ms = 0;
    QByteArray what;
  };

  bool notify(QObject* receiver, QEvent* event) override {
    // Events sent from within a handler are part of that handler's time.
    if (depth_ > 0) return QApplication::notify(receiver, event);
    // Named now: the handler may delete the receiver.
    QByteArray type = receiver->metaObject()->className();
    if (!receiver->objectName().isEmpty()) type += " " + receiver->objectName().toUtf8();
    const int event_type = event->type();
    QElapsedTimer clock;
    clock.start();
    ++depth_;
    const bool done = QApplication::notify(receiver, event);
    --depth_;
    if (clock.elapsed() > longest_.ms)
      longest_ = {clock.elapsed(), type + " event " + QByteArray::number(event_type)};
    return done;
  }

  Longest Take() { return std::exchange(longest_, {}); }

 private:
  int depth_ = 0;
  Longest longest_;
};

void Report(const char* view, const std::vector<double>& times) {
  std::printf("hover on the %s: median %.2f ms, 99th percentile %.2f ms (%zu moves)\n", view,
              times[times.size() / 2], times[times.size() * 99 / 100], times.size());
}

}  // namespace

int main(int argc, char* argv[]) {
  TimedApplication app(argc, argv);
  koberlin::SetUpApplication(QStringLiteral("Koberlin"));
  MeasurementWindow window;
  window.resize(1100, 620);
  QElapsedTimer clock;
  // The timer's largest gap since the last Take(), and when it ended.
  struct Gaps {
    qint64 last_tick = 0;
    qint64 longest = 0;
    qint64 at = 0;
  } gaps;
  const auto take_gaps = [&] { return std::exchange(gaps, {clock.elapsed(), 0, 0}); };
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, [&] {
    const qint64 now = clock.elapsed();
    if (now - gaps.last_tick > gaps.longest) gaps = {now, now - gaps.last_tick, now};
    gaps.last_tick = now;
  });
  const auto report_gaps = [&](const char* when) {
    const Gaps taken = take_gaps();
    const TimedApplication::Longest event = app.Take();
    std::printf(
        "%s, the longest the window went unanswered: %lld ms, ending at %lld ms; its longest "
        "event: %lld ms (%s)\n",
        when, taken.longest, taken.at, event.ms, event.what.constData());
  };
  auto* smith = window.findChild<SmithView*>();
  auto* plot = window.findChild<PlotView*>();
  std::optional<qint64> read;
  qint64 picture_at = 0;
  qint64 traces_at = 0;
  bool reported = false;
  const auto hover = [&] {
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
  // Both views drawn: the chart's picture and the plot's traces, which long sweeps have
  // drawn on worker threads, the chart's hover index built, then the window painted whole.
  const auto drawn_yet = [&] {
    if (!read || reported) return;
    // A paint asks the chart's worker for its picture.
    window.repaint();
    if (smith->PicturePending() || smith->IndexPending() || plot->TracesPending()) return;
    reported = true;
    // Later, once Qt Charts has taken up the new traces, so that the paint shows them.
    QTimer::singleShot(0, &window, [&] {
      const qint64 before_paint = clock.elapsed();
      window.repaint();
      const qint64 drawn = clock.elapsed();
      tick.stop();
      std::size_t frequencies = 0;
      for (const auto& sweep : window.sweeps()) frequencies += sweep.frequency_hz.size();
      std::printf(
          "read %zu frequencies in %lld ms, both views drawn at %lld ms (the chart's picture at "
          "%lld ms, the plot's traces at %lld ms, the window painted with both in %lld ms)\n",
          frequencies, *read, drawn, picture_at, traces_at, drawn - before_paint);
      report_gaps("after the read until drawn");
      if (frequencies == 0) return QApplication::exit(1);
      QTimer::singleShot(0, &window, hover);
    });
  };
  QObject::connect(&window, &MeasurementWindow::ReadingDone, [&] {
    read = clock.elapsed();
    report_gaps("while reading");
    // Later, as the window's own paint comes after the handler that read the file.
    QTimer::singleShot(0, &window, drawn_yet);
  });
  QObject::connect(smith, &SmithView::pictureDrawn, [&] {
    picture_at = clock.elapsed();
    drawn_yet();
  });
  QObject::connect(smith, &SmithView::indexBuilt, drawn_yet);
  QObject::connect(plot, &PlotView::tracesShown, [&] {
    traces_at = clock.elapsed();
    drawn_yet();
  });
  // The window first drawn (fonts loaded and all), so that what is measured is the read.
  window.show();
  // The same timer while the window is idle first: what the machine alone delays it by.
  QTimer::singleShot(kSettleMs, [&] {
    clock.start();
    tick.start(5);
  });
  QTimer::singleShot(kSettleMs + kIdleMs, [&] {
    report_gaps("idle");
    clock.start();
    take_gaps();
    window.OpenFiles(QApplication::arguments().mid(1));
  });
  return QApplication::exec();
}
