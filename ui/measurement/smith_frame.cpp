/*
 * Maps between Γ and widget pixels: the constructor fixes the disc's centre and radius, and
 * ToWidget and ToGamma invert each other, flipping y so that positive imaginary parts point up.
 */
#include "ui/measurement/smith_frame.h"

#include <algorithm>

namespace koberlin::measurement {

SmithFrame::SmithFrame(QSizeF size, double zoom, QPointF pan)
    : centre_(QPointF(size.width() / 2, size.height() / 2) + pan),
      radius_(zoom * std::max(8.0, std::min(size.width(), size.height()) / 2 - kChartMargin)) {}

QPointF SmithFrame::ToWidget(smith::GammaPoint gamma) const {
  return {centre_.x() + radius_ * gamma.re, centre_.y() - radius_ * gamma.im};
}

smith::GammaPoint SmithFrame::ToGamma(QPointF point) const {
  return {(point.x() - centre_.x()) / radius_, (centre_.y() - point.y()) / radius_};
}

}  // namespace koberlin::measurement
