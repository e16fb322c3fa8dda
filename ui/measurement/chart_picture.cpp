/*
 * Draws the chart's kept picture off the window thread: the grid and VSWR circle first, then the
 * sweeps and the overlay over them. It returns a null image once `stop` is set. SamePicture tells
 * whether a finished picture still fits a newer scene, and ReflectionSamples counts the reflection
 * samples of sweeps.
 */
#include "ui/measurement/chart_picture.h"

#include <QPainter>

#include "sweep/sweep.h"
#include "ui/measurement/chart_painter.h"
#include "ui/measurement/trace_painter.h"

namespace koberlin::measurement {

// The spans are not compared. What is drawn is left to the version, so equal versions with equal
// size, ratio, zoom and pan mean the same picture.
bool SamePicture(const ChartScene& a, const ChartScene& b) {
  return a.version == b.version && a.size == b.size && a.ratio == b.ratio && a.zoom == b.zoom &&
         a.pan == b.pan;
}

std::size_t ReflectionSamples(std::span<const sweep::Sweep> sweeps) {
  std::size_t samples = 0;
  for (const sweep::Sweep& sweep : sweeps) {
    // Each port's reflection trace counts one per real part, so one per sample; transmissions are
    // not counted.
    for (const sweep::Trace& trace : sweep.reflections) samples += trace.re.size();
  }
  return samples;
}

QImage DrawChartPicture(const ChartScene& scene, const std::atomic<bool>& stop) {
  // Stopped before it began (Qt runs a waited-for task that has not begun in the waiting
  // thread): not even the grid.
  if (stop.load(std::memory_order_relaxed)) return QImage();
  QImage picture(scene.Pixels(), QImage::Format_ARGB32_Premultiplied);
  picture.setDevicePixelRatio(scene.ratio);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  const SmithFrame frame = scene.Frame();
  const QRectF area(QPointF(), scene.size);
  DrawGrid(painter, frame, scene.grid);
  if (scene.vswr > 1) DrawVswrCircle(painter, frame, scene.vswr);
  // The overlay goes after the sweeps so its traces lie on top. `&&` skips the overlay once the
  // sweeps' drawing returns false.
  const bool done = DrawTraces(painter, frame, area, scene.sweeps, false, stop) &&
                    DrawTraces(painter, frame, area, scene.overlay, true, stop);
  // Ends the painting before the image is handed out.
  painter.end();
  // A stopped drawing gives a null image, never a part-drawn one.
  return done ? picture : QImage();
}

}  // namespace koberlin::measurement
