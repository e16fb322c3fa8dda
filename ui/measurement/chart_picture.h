#pragma once
// The Smith chart view's kept picture (its grid, VSWR circle, traces and overlay), drawn
// from a plain description of it so that a worker thread can draw it while the window
// goes on answering. Markers and the hover ring are drawn over it by the view.

#include <QImage>
#include <QPointF>
#include <QSize>
#include <QSizeF>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>

#include "smith/smith_chart.h"
#include "sweep/sweep.h"
#include "ui/measurement/smith_frame.h"

namespace koberlin::measurement {

struct ChartScene {
  QSizeF size;       // the widget's, in logical pixels
  double ratio = 1;  // device pixels per logical pixel
  double zoom = 1;
  QPointF pan;
  smith::Grid grid = smith::Grid::kImpedance;
  double vswr = 0;  // 0 for no circle
  // They must stay as they are while the picture is drawn.
  std::span<const sweep::Sweep> sweeps;
  std::span<const sweep::Sweep> overlay;
  // The view's count of changes to what is drawn (the sweeps, the grid, ...): two scenes
  // of the same version and geometry draw the same picture.
  std::uint64_t version = 0;

  SmithFrame Frame() const { return SmithFrame(size, zoom, pan); }
  QSize Pixels() const { return (size * ratio).toSize(); }
};

bool SamePicture(const ChartScene& a, const ChartScene& b);

// How many reflection samples the sweeps hold: what the chart draws and picks from, by
// which it chooses to draw or index them on a worker thread.
std::size_t ReflectionSamples(std::span<const sweep::Sweep> sweeps);

// The picture of `scene`, Pixels() in size at its ratio; a null image once `stop` is set,
// which it reads between blocks of samples.
QImage DrawChartPicture(const ChartScene& scene, const std::atomic<bool>& stop);

}  // namespace koberlin::measurement
