#include "ui/measurement/chart_painter.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QString>
#include <cmath>
#include <numbers>

#include "smith/chart_geometry.h"
#include "smith/palette.h"

namespace koberlin::measurement {
namespace {

using smith::GridFamily;

// The SVG's labels are 13 units high on a chart of radius 400; here they keep a size
// that reads well on screen, and their offsets scale with it.
constexpr double kSvgLabelSize = 13;
constexpr double kLabelPixels = 11;

void DrawArc(QPainter& painter, const SmithFrame& frame, smith::GridArc arc) {
  // The centre of the shorter arc from `from` to `to` (SVG's arc with large-arc 0): on
  // the chord's perpendicular, on the side that the sense of turning picks.
  const QPointF a = frame.ToWidget(arc.from);
  const QPointF b = frame.ToWidget(arc.to);
  const double r = frame.Radius() * arc.radius;
  const QPointF half = (a - b) / 2;
  const double half2 = QPointF::dotProduct(half, half);
  if (half2 == 0) return;
  const double k = std::sqrt(std::max(0.0, r * r - half2) / half2);
  const double sign = arc.clockwise_on_page ? 1 : -1;
  const QPointF centre = (a + b) / 2 + sign * k * QPointF(half.y(), -half.x());
  // Page angles grow clockwise (y down); Qt's grow anticlockwise.
  const double start = std::atan2(a.y() - centre.y(), a.x() - centre.x());
  double sweep = std::atan2(b.y() - centre.y(), b.x() - centre.x()) - start;
  if (arc.clockwise_on_page && sweep < 0) sweep += 2 * std::numbers::pi;
  if (!arc.clockwise_on_page && sweep > 0) sweep -= 2 * std::numbers::pi;
  const QRectF box(centre.x() - r, centre.y() - r, 2 * r, 2 * r);
  constexpr double kDegrees = 180 / std::numbers::pi;
  QPainterPath path;
  path.arcMoveTo(box, -start * kDegrees);
  path.arcTo(box, -start * kDegrees, -sweep * kDegrees);
  painter.drawPath(path);
}

void DrawFamily(QPainter& painter, const SmithFrame& frame, GridFamily family) {
  for (const smith::GridValue& v : smith::kGridValues) {
    const smith::GridCircle circle = smith::RealPartCircle(family, v.value);
    const double r = frame.Radius() * circle.radius;
    painter.drawEllipse(frame.ToWidget(circle.centre), r, r);
  }
  for (const smith::GridValue& v : smith::kGridValues) {
    DrawArc(painter, frame, smith::ImaginaryPartArc(family, v.value));
    DrawArc(painter, frame, smith::ImaginaryPartArc(family, -v.value));
  }
}

void DrawLabels(QPainter& painter, const SmithFrame& frame,
                const std::vector<smith::ChartLabel>& labels, const char* colour, double svg_size) {
  QFont font = painter.font();
  font.setPixelSize(static_cast<int>(std::lround(kLabelPixels * svg_size / kSvgLabelSize)));
  painter.setFont(font);
  painter.setPen(QColor(colour));
  const QFontMetricsF metrics(font);
  const double scale = kLabelPixels / kSvgLabelSize;
  for (const smith::ChartLabel& label : labels) {
    const QString text = QString::fromStdString(label.text);
    const double width = metrics.horizontalAdvance(text);
    const double shift = label.anchor == smith::TextAnchor::kStart    ? 0
                         : label.anchor == smith::TextAnchor::kMiddle ? width / 2
                                                                      : width;
    const QPointF at = frame.ToWidget(label.at) + QPointF(label.dx, label.dy) * scale;
    painter.drawText(QPointF(at.x() - shift, at.y()), text);
  }
}

}  // namespace

QPen ChartPen(const char* colour, double width, const char* dashes) {
  QPen pen{QColor(colour)};
  pen.setWidthF(width);
  pen.setCapStyle(Qt::FlatCap);
  const QStringList lengths = QString(dashes).split(' ', Qt::SkipEmptyParts);
  if (!lengths.isEmpty()) {
    QList<qreal> pattern;
    for (const QString& length : lengths) pattern.append(length.toDouble() / width);
    pen.setDashPattern(pattern);
  }
  return pen;
}

void DrawGrid(QPainter& painter, const SmithFrame& frame, smith::Grid grid) {
  const bool impedance = grid != smith::Grid::kAdmittance;
  const bool admittance = grid != smith::Grid::kImpedance;
  painter.setBrush(Qt::NoBrush);
  if (impedance) {
    painter.setPen(ChartPen(smith::kImpedanceGridColour, 1, ""));
    DrawFamily(painter, frame, GridFamily::kImpedance);
  }
  if (admittance) {
    painter.setPen(ChartPen(smith::kAdmittanceGridColour, 1, smith::kAdmittanceGridDashes));
    DrawFamily(painter, frame, GridFamily::kAdmittance);
  }
  // The real axis and the unit circle are the chart's frame.
  painter.setPen(ChartPen(smith::kFrameColour, 1.5, ""));
  painter.drawLine(frame.ToWidget({-1, 0}), frame.ToWidget({1, 0}));
  painter.drawEllipse(frame.ToWidget({0, 0}), frame.Radius(), frame.Radius());
  if (impedance) DrawLabels(painter, frame, smith::ImpedanceLabels(), smith::kFrameColour, 13);
  if (admittance) {
    DrawLabels(painter, frame, smith::AdmittanceLabels(!impedance), smith::kAdmittanceLabelColour,
               12);
  }
}

void DrawVswrCircle(QPainter& painter, const SmithFrame& frame, double vswr) {
  painter.setBrush(Qt::NoBrush);
  painter.setPen(ChartPen(smith::kVswrCircleColour, 1.5, smith::kVswrCircleDashes));
  const double r = frame.Radius() * smith::VswrCircleRadius(vswr);
  painter.drawEllipse(frame.ToWidget({0, 0}), r, r);
  DrawLabels(painter, frame, {smith::VswrCircleLabel(vswr)}, smith::kVswrCircleColour, 13);
}

}  // namespace koberlin::measurement
