#pragma once
// A view of the measurement window (the Smith chart, the plot) as a PNG picture, drawn as
// on a screen of the given scale.

#include <span>
#include <string>

#include <QImage>

#include "sweep/sweep.h"

class QWidget;

namespace koberlin::measurement {

// `view` drawn at its size in device-independent pixels times `device_pixel_ratio` (2 for
// a 200 % screen). The picture's resolution is 96 dpi times the ratio, so that a viewer
// that heeds it shows the picture at the view's size.
QImage RenderView(QWidget& view, double device_pixel_ratio);

// A picture (RenderView's) saved to `path` as PNG. Throws std::runtime_error as
// WriteExport does (`open`: the window's sweeps, whose files it never replaces).
void ExportPng(const std::string& path, const QImage& picture, std::span<const sweep::Sweep> open);

}  // namespace koberlin::measurement
