// How long the plot takes to show two ports of a million frequencies: what SetSweeps,
// SetLimit and SetQuantity hold the window's thread for, and their passes over the samples
// on a worker until the traces are drawn; the first picture drawn, a band's summary (and
// its work on a worker until shown), a rebuild, a refit and a repaint. Prints milliseconds of wall
// time and of this thread's processor time (on a shared machine the second is the steadier).
//   QT_QPA_PLATFORM=offscreen plot_view_timing [frequencies]

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <random>
#include <string>
#include <vector>

#include "sweep/column_merge.h"
#include "sweep/sweep.h"
#include "ui/measurement/band_summary_panel.h"
#include "ui/measurement/plot_view.h"

using koberlin::measurement::PlotView;
using koberlin::sweep::Sweep;

namespace {

double ThreadMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Wall and processor time since the last call.
struct Stopwatch {
  QElapsedTimer wall;
  double cpu = ThreadMilliseconds();
  Stopwatch() { wall.start(); }
  std::string Lap() {
    const double cpu_now = ThreadMilliseconds();
    const std::string text = std::to_string(static_cast<double>(wall.nsecsElapsed()) / 1e6) +
                             " ms wall, " + std::to_string(cpu_now - cpu) + " ms cpu";
    wall.restart();
    cpu = cpu_now;
    return text;
  }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const std::size_t count = argc > 1 ? std::stoul(argv[1]) : 1'000'000;
  Sweep sweep;
  sweep.file = "large.s2p";
  sweep.reflections.resize(2);
  sweep.reflections[1].to = sweep.reflections[1].from = 1;
  std::mt19937_64 random(1);
  std::normal_distribution<double> noise(0, 0.02);
  for (std::size_t i = 0; i < count; ++i) {
    const double ghz = 1 + 2.0 * static_cast<double>(i) / static_cast<double>(count);
    sweep.frequency_hz.push_back(ghz * 1e9);
    for (std::size_t p = 0; p < 2; ++p) {
      const double magnitude =
          0.3 + 0.2 * std::sin(5 * ghz + static_cast<double>(p)) + noise(random);
      sweep.reflections[p].re.push_back(magnitude * std::cos(ghz * 40));
      sweep.reflections[p].im.push_back(magnitude * std::sin(ghz * 40));
    }
  }
  // Its transmissions S21 and S12 the same numbers, for the group delay, each sample's
  // delay recorded as reading a file records it: here |S| ns.
  sweep.transmissions = sweep.reflections;
  sweep.transmissions[0].to = 1;
  sweep.transmissions[1].to = 0;
  for (const koberlin::sweep::Trace& trace : sweep.transmissions) {
    koberlin::sweep::TransmissionRecord& record = sweep.record.transmissions.emplace_back();
    for (std::size_t i = 0; i < count; ++i) {
      record.delays.push_back(
          koberlin::Real6::FromDouble(std::hypot(trace.re[i], trace.im[i]) * 1e-9));
    }
  }
  const std::span<const Sweep> sweeps(&sweep, 1);

  PlotView view;
  view.resize(1200, 700);
  view.show();
  application.processEvents();
  QImage image(view.size(), QImage::Format_ARGB32);
  const auto paint = [&] {
    QPainter painter(&image);
    view.render(&painter);
  };

  QSignalSpy drawn(&view, &PlotView::tracesShown);
  const auto pass = [&] {
    if (view.TracesPending()) drawn.wait(60000);
  };
  Stopwatch timer;
  view.SetSweeps(sweeps);
  const std::string values = timer.Lap();
  pass();
  const std::string values_pass = timer.Lap();
  view.SetLimit(koberlin::bands::Limit{koberlin::bands::Limit::Kind::kVswr, 2});
  const std::string limit = timer.Lap();
  pass();
  const std::string limit_pass = timer.Lap();
  view.SetQuantity(koberlin::Quantity::kVswr);
  const std::string quantity = timer.Lap();
  pass();
  const std::string quantity_pass = timer.Lap();
  // A pass cancelled half way: the newer call waits for it to stop.
  view.SetQuantity(koberlin::Quantity::kReflCoeff);
  QThread::msleep(20);
  timer.Lap();
  view.SetQuantity(koberlin::Quantity::kReturnLoss);
  const std::string superseding = timer.Lap();
  pass();
  timer.Lap();
  application.processEvents();
  paint();
  const std::string shown = timer.Lap();
  view.SelectBand(1.5e9, 1.7e9);
  application.processEvents();
  const std::string band = timer.Lap();
  if (view.summaryPanel()->SummaryPending()) {
    QSignalSpy summed(view.summaryPanel(), &koberlin::measurement::BandSummaryPanel::summaryShown);
    summed.wait();
  }
  const std::string band_shown = timer.Lap();
  view.ResetZoom();
  const std::string rebuild = timer.Lap();
  application.processEvents();
  paint();
  const std::string refit = timer.Lap();
  paint();
  const std::string repaint = timer.Lap();

  // Hovers across the plot: the nearest sample of each trace by binary search, the
  // signal and the tooltip, each move handled and its events processed.
  view.SetHoverText([](const koberlin::sweep::SampleRef& at) {
    return QStringLiteral("sample %1").arg(at.sample);
  });
  QWidget* viewport = view.chartView()->viewport();
  const QRectF area = view.chartView()->chart()->plotArea();
  std::vector<double> hovers;
  for (int i = 0; i < 400; ++i) {
    const QPointF at(area.left() + area.width() * (i % 200) / 200.0, area.center().y());
    QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    const double before = ThreadMilliseconds();
    QCoreApplication::sendEvent(viewport, &move);
    application.processEvents();
    hovers.push_back(ThreadMilliseconds() - before);
  }
  std::sort(hovers.begin(), hovers.end());
  const double hover_median = hovers[hovers.size() / 2];
  const double hover_99 = hovers[hovers.size() * 99 / 100];

  // The costliest rebuild: zoomed to about two blocks of samples a column, where a
  // column's ends cut most of its samples out of whole blocks; the return loss and the
  // group delay, whose samples without a delay are looked up at each read.
  QChartView* chart_view = view.chartView();
  const auto zoom = [&] {
    view.ResetZoom();
    const QRectF plot = chart_view->chart()->plotArea();
    const double columns = std::ceil(plot.width() * view.devicePixelRatioF());
    const double across = 2 * static_cast<double>(koberlin::sweep::kMergeBlock) * columns /
                          static_cast<double>(count);
    const auto at = [&](double x, double y) {
      return chart_view->mapFromScene(chart_view->chart()->mapToScene(
          QPointF(plot.left() + x * plot.width(), plot.top() + y * plot.height())));
    };
    const auto send = [&](QEvent::Type type, QPoint point, Qt::MouseButtons buttons) {
      QMouseEvent event(type, point, viewport->mapToGlobal(point), Qt::LeftButton, buttons,
                        Qt::NoModifier);
      QCoreApplication::sendEvent(viewport, &event);
    };
    const QPoint from = at(0.3, 0.0);
    const QPoint to = at(0.3 + across, 1.0);
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    send(QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
    send(QEvent::MouseMove, to, Qt::LeftButton);
    Stopwatch release;
    send(QEvent::MouseButtonRelease, to, Qt::NoButton);
    return release.Lap() + ", " + std::to_string(view.DrawnPoints(0)) + " points";
  };
  const std::string zoomed = zoom();
  view.SetQuantity(koberlin::Quantity::kGroupDelay);
  pass();
  application.processEvents();
  const std::string zoomed_delay = zoom();

  std::printf(
      "%zu frequencies x 2 ports, %lld points handed to Qt Charts per trace\n"
      "  SetSweeps: %s; its pass until drawn: %s\n"
      "  SetLimit: %s; its pass (bands) until drawn: %s\n"
      "  SetQuantity: %s; its pass until drawn: %s\n"
      "  SetQuantity while a pass runs: %s\n"
      "  first paint: %s\n"
      "  summary of a tenth of the band: %s; on a worker until shown: %s\n"
      "  rebuild (zoom reset): %s\n"
      "  paint after it: %s\n  repaint: %s\n"
      "  hover: median %.3f ms cpu, 99th percentile %.3f ms cpu\n"
      "  zoom to two blocks a column, its rebuild: return loss %s; group delay %s\n",
      count, static_cast<long long>(view.DrawnPoints(0)), values.c_str(), values_pass.c_str(),
      limit.c_str(), limit_pass.c_str(), quantity.c_str(), quantity_pass.c_str(),
      superseding.c_str(), shown.c_str(), band.c_str(), band_shown.c_str(), rebuild.c_str(),
      refit.c_str(), repaint.c_str(), hover_median, hover_99, zoomed.c_str(), zoomed_delay.c_str());
  return 0;
}
