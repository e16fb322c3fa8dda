// Paint and hover times of the Smith chart view over 2 x 1,000,000 samples: a smooth
// two-port sweep (S11 spirals in, as a long cable's does) and a noisy one (S22 jumps
// across the chart at every sample, the worst case for the drawing and for the hover
// index, whose blocks all overlap). Prints the median and the 99th percentile of a full
// paint (into an image, as an export draws it), a hover and a notch of the wheel, in
// milliseconds; then, on the screen, what the window's thread spends while the worker
// draws: taking up the sweeps, a paint before the picture is drawn, and letting go of
// the sweeps while a drawing is under way. Leaves the picture in smith_view_bench.png.
//
//   QT_QPA_PLATFORM=offscreen build-test/tests/ui/measurement/smith_view_bench [RATIO]

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>

#include "sweep/sample_index.h"
#include "sweep/sweep.h"
#include "ui/measurement/smith_view.h"

using koberlin::measurement::SmithView;
using koberlin::sweep::SampleIndex;
using koberlin::sweep::Sweep;

namespace {

struct Times {
  double median;
  double p99;
};

Times Summary(std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  return {ms[ms.size() / 2], ms[std::min(ms.size() - 1, ms.size() * 99 / 100)]};
}

double Milliseconds(const QElapsedTimer& timer) {
  return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const double ratio = argc > 1 ? std::atof(argv[1]) : 1;
  constexpr std::size_t kSamples = 1000000;
  std::vector<Sweep> sweeps(1);
  Sweep& sweep = sweeps[0];
  sweep.reflections.resize(2);
  std::mt19937_64 rng(1);
  std::uniform_real_distribution<double> unit(-0.7, 0.7);
  for (std::size_t i = 0; i < kSamples; ++i) {
    sweep.frequency_hz.push_back(1e6 + 1e3 * static_cast<double>(i));
    const double turn = 40 * 2 * M_PI * static_cast<double>(i) / kSamples;
    const double magnitude = 0.95 - 0.6 * static_cast<double>(i) / kSamples;
    sweep.reflections[0].re.push_back(magnitude * std::cos(-turn));
    sweep.reflections[0].im.push_back(magnitude * std::sin(-turn));
    sweep.reflections[1].re.push_back(unit(rng));
    sweep.reflections[1].im.push_back(unit(rng));
  }

  SmithView view;
  view.resize(900, 700);
  QElapsedTimer timer;
  timer.start();
  view.SetSweeps(sweeps);
  const double set_sweeps = static_cast<double>(timer.nsecsElapsed()) / 1e6;
  if (view.IndexPending()) {
    QEventLoop loop;
    QObject::connect(&view, &SmithView::indexBuilt, &loop, &QEventLoop::quit);
    loop.exec();
  }
  std::printf(
      "SetSweeps of %zu samples: %.1f ms; their index, built on a worker, came at %.1f ms\n",
      2 * kSamples, set_sweeps, static_cast<double>(timer.nsecsElapsed()) / 1e6);

  QImage image((QSizeF(view.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  // A full paint: the grid changes, so the grid and the traces are drawn afresh.
  std::vector<double> full;
  for (int i = 0; i < 11; ++i) {
    view.SetGrid(i % 2 ? koberlin::smith::Grid::kBoth : koberlin::smith::Grid::kImpedance);
    timer.restart();
    view.render(&image);
    full.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
  }
  // A hover: the look-up in the index, then the repaint over the kept picture.
  std::vector<double> hover;
  std::uniform_real_distribution<double> across(50, 650);
  for (int i = 0; i < 1000; ++i) {
    const QPointF at(across(rng) + 100, across(rng));
    timer.restart();
    QMouseEvent move(QEvent::MouseMove, at, view.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&view, &move);
    view.render(&image);
    hover.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
  }
  // A notch of the wheel while it turns: the kept picture scaled about the cursor.
  std::vector<double> wheel;
  for (int i = 0; i < 200; ++i) {
    const QPointF at(across(rng) + 100, across(rng));
    timer.restart();
    QWheelEvent turn(at, view.mapToGlobal(at), QPoint(), QPoint(0, i % 2 ? -120 : 120),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&view, &turn);
    view.render(&image);
    wheel.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
  }
  image.save(QStringLiteral("smith_view_bench.png"));
  const Times f = Summary(full);
  const Times h = Summary(hover);
  const Times w = Summary(wheel);
  std::printf(
      "ratio %.0f, 900 x 700: full paint median %.1f ms (p99 %.1f); hover median %.2f ms "
      "(p99 %.2f)\n",
      ratio, f.median, f.p99, h.median, h.p99);
  std::printf("wheel notch while turning: median %.2f ms (p99 %.2f)\n", w.median, w.p99);

  // The worst case of the hover index: the noisy trace alone, a look-up within the pick
  // reach of a chart 620 pixels across scans all its samples.
  std::vector<Sweep> noisy(1);
  noisy[0].reflections = {sweep.reflections[1]};
  const SampleIndex index(noisy);
  std::uniform_real_distribution<double> gamma(-0.8, 0.8);
  std::vector<double> look_up;
  for (int i = 0; i < 200; ++i) {
    timer.restart();
    static_cast<void>(index.Nearest({gamma(rng), gamma(rng)}, 6.0 / 310));
    look_up.push_back(Milliseconds(timer));
  }
  const Times l = Summary(look_up);
  std::printf("look-up in the noisy million alone: median %.2f ms (p99 %.2f)\n", l.median, l.p99);

  // On the screen: the picture is drawn on the worker thread.
  view.show();
  while (!view.windowHandle() || !view.windowHandle()->isExposed()) QApplication::processEvents();
  std::vector<double> take_up, early_paint, drawn, done_paint, letting_go;
  for (int i = 0; i < 11; ++i) {
    view.SetGrid(i % 2 ? koberlin::smith::Grid::kBoth : koberlin::smith::Grid::kImpedance);
    timer.restart();
    view.SetSweeps(sweeps);
    take_up.push_back(Milliseconds(timer));
    QEventLoop loop;
    QObject::connect(&view, &SmithView::pictureDrawn, &loop, &QEventLoop::quit);
    timer.restart();
    view.repaint();  // asks the worker, shows the picture before
    early_paint.push_back(Milliseconds(timer));
    loop.exec();
    drawn.push_back(Milliseconds(timer));
    timer.restart();
    view.repaint();
    done_paint.push_back(Milliseconds(timer));
    // A new drawing, let go of a little after it began.
    view.SetGrid(i % 2 ? koberlin::smith::Grid::kImpedance : koberlin::smith::Grid::kBoth);
    view.repaint();
    QElapsedTimer wait;
    wait.start();
    while (wait.elapsed() < 30) {
    }
    timer.restart();
    view.SetSweeps({});
    letting_go.push_back(Milliseconds(timer));
  }
  const Times t = Summary(take_up);
  const Times e = Summary(early_paint);
  const Times d = Summary(drawn);
  const Times g = Summary(letting_go);
  const Times p = Summary(done_paint);
  std::printf(
      "on the screen: SetSweeps median %.1f ms (p99 %.1f); paint while the worker draws "
      "median %.1f ms (p99 %.1f); picture drawn after median %.1f ms (p99 %.1f), then painted "
      "in median %.1f ms (p99 %.1f); "
      "SetSweeps({}) during a drawing median %.1f ms (p99 %.1f)\n",
      t.median, t.p99, e.median, e.p99, d.median, d.p99, p.median, p.p99, g.median, g.p99);
}
