#include "ui/measurement/trace_painter.h"

#include <QPolygonF>
#include <cmath>
#include <vector>

#include "smith/chart_geometry.h"
#include "smith/palette.h"
#include "ui/measurement/chart_painter.h"
#include "ui/measurement/chart_traces.h"

namespace koberlin::measurement {
namespace {

// As the SVG chart: vertices closer than this (pixels) to the last kept are not shown by
// any display; a zigzag keeps at most this many for its line.
constexpr double kMinVertexStep = 0.5;
constexpr std::size_t kMaxLineVertices = 20000;
// One sample mark per cell of this many pixels.
constexpr double kMarkCell = 7;
constexpr double kMarkRadius = 2;
constexpr double kLineWidth = 2;
constexpr double kOverlayWidth = 1.5;
constexpr const char* kOverlayDashes = "6 4";

struct Placed {
  QPointF at;
  bool on_rim_instead;
};

// A trace as the pieces of its line (failed samples end a piece), the first and last
// samples drawn, and its marks.
struct TraceShape {
  std::vector<QPolygonF> pieces;
  std::size_t vertices = 0;
  std::optional<Placed> start;
  std::optional<Placed> end;
  std::vector<Placed> marks;
};

class MarkCells {
 public:
  MarkCells(const QRectF& area)
      : area_(area.adjusted(-kMarkCell, -kMarkCell, kMarkCell, kMarkCell)),
        columns_(static_cast<std::size_t>(area_.width() / kMarkCell) + 1),
        taken_(columns_ * (static_cast<std::size_t>(area_.height() / kMarkCell) + 1), false) {}

  // Whether `at` is the first sample in its cell; false outside the area.
  bool Claim(QPointF at) {
    if (!area_.contains(at)) return false;
    const auto column = static_cast<std::size_t>((at.x() - area_.left()) / kMarkCell);
    const auto row = static_cast<std::size_t>((at.y() - area_.top()) / kMarkCell);
    const std::size_t cell = row * columns_ + column;
    if (cell >= taken_.size() || taken_[cell]) return false;
    taken_[cell] = true;
    return true;
  }

 private:
  QRectF area_;
  std::size_t columns_;
  std::vector<bool> taken_;
};

TraceShape Shape(const SmithFrame& frame, const Trace& trace, const QRectF& area) {
  TraceShape shape;
  MarkCells cells(area);
  QPolygonF piece;
  QPointF last;
  const auto end_piece = [&] {
    if (piece.size() > 1) {
      shape.vertices += static_cast<std::size_t>(piece.size());
      shape.pieces.push_back(std::move(piece));
    }
    piece = QPolygonF();
  };
  for (std::size_t i = 0; i < trace.re.size(); ++i) {
    const double re = trace.re[i];
    const double im = trace.im[i];
    if (!std::isfinite(re) || !std::isfinite(im)) {
      end_piece();
      continue;
    }
    const smith::OnDisc disc = smith::PlaceOnDisc(re, im);
    const Placed placed{frame.ToWidget(disc.at), disc.on_rim_instead};
    if (!shape.start) shape.start = placed;
    shape.end = placed;
    if (piece.isEmpty() ||
        std::hypot(placed.at.x() - last.x(), placed.at.y() - last.y()) >= kMinVertexStep) {
      piece.append(placed.at);
      last = placed.at;
    }
    if (cells.Claim(placed.at)) shape.marks.push_back(placed);
  }
  // The last sample ends the line even when it is close to the last vertex kept.
  if (shape.end && !piece.isEmpty() && piece.back() != shape.end->at) piece.append(shape.end->at);
  end_piece();
  return shape;
}

void DrawLine(QPainter& painter, const TraceShape& shape) {
  const std::size_t stride = (shape.vertices + kMaxLineVertices - 1) / kMaxLineVertices;
  for (const QPolygonF& piece : shape.pieces) {
    if (stride <= 1) {
      painter.drawPolyline(piece);
      continue;
    }
    QPolygonF sparse;
    for (qsizetype i = 0; i < piece.size(); ++i) {
      if (static_cast<std::size_t>(i) % stride == 0 || i + 1 == piece.size()) {
        sparse.append(piece[i]);
      }
    }
    painter.drawPolyline(sparse);
  }
}

// A diamond: a mark pulled onto the rim (|Γ| > 1) stands out from those on the chart.
void DrawDiamond(QPainter& painter, QPointF at, double radius) {
  const QPointF corners[] = {at + QPointF(0, -radius), at + QPointF(radius, 0),
                             at + QPointF(0, radius), at + QPointF(-radius, 0)};
  painter.drawPolygon(corners, 4);
}

void DrawMarks(QPainter& painter, const TraceShape& shape, const QColor& colour) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  for (const Placed& mark : shape.marks) {
    if (!mark.on_rim_instead) painter.drawEllipse(mark.at, kMarkRadius, kMarkRadius);
  }
  painter.setPen(QPen(colour, 1.5));
  painter.setBrush(Qt::white);
  for (const Placed& mark : shape.marks) {
    if (mark.on_rim_instead) DrawDiamond(painter, mark.at, kMarkRadius + 1.5);
  }
}

void DrawEnds(QPainter& painter, const TraceShape& shape, const QColor& colour) {
  if (!shape.start) return;
  painter.setPen(QPen(colour, 2.5));
  painter.setBrush(Qt::white);
  painter.drawEllipse(shape.start->at, 5, 5);
  painter.setPen(QPen(Qt::white, 1));
  painter.setBrush(colour);
  painter.drawRect(QRectF(shape.end->at - QPointF(4.5, 4.5), QSizeF(9, 9)));
}

}  // namespace

void DrawTraces(QPainter& painter, const SmithFrame& frame, const QRectF& area,
                std::span<const Sweep> sweeps, bool overlay) {
  const std::vector<ChartTrace> traces = ChartTraces(sweeps);
  for (std::size_t t = 0; t < traces.size(); ++t) {
    const Trace& trace = sweeps[traces[t].sweep].reflections[traces[t].trace];
    const TraceShape shape = Shape(frame, trace, area);
    const char* colour = smith::TraceColour(t);
    QPen pen = overlay ? ChartPen(colour, kOverlayWidth, kOverlayDashes)
                       : ChartPen(colour, kLineWidth, smith::TraceDashes(t));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    DrawLine(painter, shape);
    if (overlay) continue;
    DrawMarks(painter, shape, QColor(colour));
    DrawEnds(painter, shape, QColor(colour));
  }
}

}  // namespace koberlin::measurement
