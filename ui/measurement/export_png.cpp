/*
 * Renders a widget to an image at a screen's scale and saves a picture as PNG. The PNG is encoded
 * into memory first, so a failed encoding throws before WriteExport is reached.
 */
#include "ui/measurement/export_png.h"

#include <QBuffer>
#include <QByteArray>
#include <QSizeF>
#include <QWidget>
#include <ostream>
#include <stdexcept>

#include "sweep/export_file.h"
#include "sweep/sweep.h"
#include "text/excerpt.h"

namespace koberlin::measurement {

namespace {

// A screen at 100 %.
constexpr double kDotsPerInch = 96;
constexpr double kMetresPerInch = 0.0254;

}  // namespace

QImage RenderView(QWidget& view, double device_pixel_ratio) {
  QImage image((QSizeF(view.size()) * device_pixel_ratio).toSize(),
               QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(device_pixel_ratio);
  // Example: at a ratio of 2, 96 × 2 / 0.0254 ≈ 7559 dots per metre, that is 192 dpi.
  const int dots_per_metre = qRound(kDotsPerInch * device_pixel_ratio / kMetresPerInch);
  image.setDotsPerMeterX(dots_per_metre);
  image.setDotsPerMeterY(dots_per_metre);
  // Transparent, so whatever the view leaves unpainted stays see-through in the PNG.
  image.fill(Qt::transparent);
  view.render(&image);
  return image;
}

void ExportPng(const std::string& path, const QImage& picture, std::span<const sweep::Sweep> open) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!picture.save(&buffer, "PNG")) {
    throw std::runtime_error("cannot draw the picture for '" + Escaped(path) + "'");
  }
  sweep::WriteExport(path, open,
                     [&](std::ostream& out) { out.write(bytes.constData(), bytes.size()); });
}

}  // namespace koberlin::measurement
