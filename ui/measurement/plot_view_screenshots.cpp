// Draws the frequency plot into PNGs for the documentation: FILE's return loss with the
// VSWR 2 limit and the bands that meet it, markers A and B on the first port at a third
// and two thirds of the sweep, a matched overlay (every reflection halved, standing in for
// a matching network) and the band between the markers selected; then the file's group
// delay. scripts/screenshots runs it on the offscreen platform, once at 100% and once with
// QT_SCALE_FACTOR=2.
//
//   koberlin_plot_view_screenshots FILE RETURN-LOSS.png GROUP-DELAY.png

#include <QApplication>
#include <QEventLoop>
#include <cstdio>
#include <vector>

#include "bands/band_finder.h"
#include "sweep/sample_ref.h"
#include "sweep/sweep.h"
#include "sweep/view_quantity.h"
#include "ui/application.h"
#include "ui/measurement/plot_view.h"
#include "ui/measurement/sweep_loader.h"

using koberlin::measurement::PlotView;
using koberlin::sweep::Marker;
using koberlin::sweep::Sweep;

namespace {

// The traces of a long sweep are drawn once a pass over its samples is done.
void Settle(PlotView& view) {
  QCoreApplication::processEvents();
  if (view.TracesPending()) {
    QEventLoop loop;
    QObject::connect(&view, &PlotView::tracesShown, &loop, &QEventLoop::quit);
    loop.exec();
  }
  QCoreApplication::processEvents();
}

bool Save(PlotView& view, const char* path) {
  Settle(view);
  if (view.grab().save(QString::fromLocal8Bit(path))) return true;
  std::fprintf(stderr, "cannot write %s\n", path);
  return false;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  if (argc != 4) {
    std::fprintf(stderr,
                 "usage: koberlin_plot_view_screenshots FILE RETURN-LOSS.png GROUP-DELAY.png\n");
    return 2;
  }
  koberlin::SetUpApplication(QStringLiteral("Koberlin"));
  std::vector<Sweep> sweeps(1);
  const auto outcome = koberlin::measurement::LoadSweep(argv[1], sweeps[0], {});
  if (outcome.kind != koberlin::measurement::LoadOutcome::Kind::kRead ||
      sweeps[0].frequency_hz.empty()) {
    std::fprintf(stderr, "%s\n", outcome.message.c_str());
    return 1;
  }
  // A matched sweep has reflections only, as the window's overlay has.
  std::vector<Sweep> matched = sweeps;
  matched[0].transmissions.clear();
  for (koberlin::sweep::Trace& trace : matched[0].reflections) {
    for (double& re : trace.re) re *= 0.5;
    for (double& im : trace.im) im *= 0.5;
  }
  const std::vector<double>& hz = sweeps[0].frequency_hz;
  const std::size_t a = hz.size() / 3;
  const std::size_t b = hz.size() * 2 / 3;

  PlotView view;
  view.resize(1280, 600);  // a third of it for the band's summary beside the plot
  view.SetSweeps(sweeps);
  view.SetLimit(koberlin::bands::Limit{koberlin::bands::Limit::Kind::kVswr, 2});
  const Marker markers[] = {{'A', {0, false, 0, a}}, {'B', {0, false, 0, b}}};
  view.SetMarkers(markers);
  view.SetOverlay(matched);
  view.SelectBand(hz[a], hz[b]);
  view.show();
  if (!Save(view, argv[2])) return 1;
  view.SetQuantity(koberlin::Quantity::kGroupDelay);
  return Save(view, argv[3]) ? 0 : 1;
}
