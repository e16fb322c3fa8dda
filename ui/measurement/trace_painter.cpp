#include "ui/measurement/trace_painter.h"

#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "smith/chart_geometry.h"
#include "svg/trace_styles.h"
#include "sweep/chart_traces.h"
#include "sweep/sweep.h"
#include "ui/measurement/chart_painter.h"

namespace koberlin::measurement {
namespace {

// A line keeps a vertex this many pixels from the last one kept: on a curve as tight as
// a grid circle the chord is within a hundredth of a pixel of the arc.
constexpr double kMinVertexStep = 2;
// A line is drawn through every n-th vertex so that it has at most this many, and is at
// most this many times as long as the widget's width and height together: a zigzag
// across the chart with every sample would otherwise paint for seconds, and its marks
// show where its samples are anyway.
constexpr std::size_t kMaxLineVertices = 10000;
constexpr double kMaxLineLength = 16;
// A line's vertices are kept while it has no more than this many (a megabyte); past it,
// they are counted only, and those drawn are picked in a second walk along the samples:
// a trace that zigzags at every one of a million samples would hold them all.
constexpr std::size_t kKeptVertices = 65536;
constexpr qsizetype kRunVertices = 32;
// One sample mark per cell of this many pixels.
constexpr double kMarkCell = 7;
constexpr double kMarkRadius = 2;
constexpr double kLineWidth = 2;
constexpr double kOverlayWidth = 1.5;
constexpr const char* kOverlayDashes = "6 4";
// Samples shaped, and segments of a solid line drawn, between two looks at the flag that
// stops the drawing: a millisecond or so. Qt strokes a solid line's segments 16 at a time
// (QPaintEngineEx::drawLines), so runs of a multiple of 16 draw the same pixels as one.
constexpr std::size_t kStopCheck = 4096;
constexpr std::size_t kRunSegments = 1024;

struct Placed {
  QPointF at;
  bool on_rim_instead;
};

// A trace's first and last samples drawn, its marks, and its line: the sum of its
// pieces (failed samples end a piece) and, unless it has too many vertices to keep, the
// pieces themselves.
struct TraceShape {
  std::optional<Placed> start;
  std::optional<Placed> end;
  std::vector<Placed> marks;
  std::size_t vertices = 0;
  double length = 0;  // of the pieces, in pixels
  bool whole = true;  // `pieces` holds every vertex
  std::vector<QPolygonF> pieces;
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

// Walks along a trace's line: `sample(placed)` for every sample drawn, `vertex(at, step)`
// for each vertex kept (`step` pixels from the one before in its piece, 0 for its first),
// `piece_end()` where a failed sample or the end ends a piece. False once `stop` is set.
template <typename Sample, typename Vertex, typename PieceEnd>
bool WalkLine(const SmithFrame& frame, const sweep::Trace& trace, const std::atomic<bool>& stop,
              Sample&& sample, Vertex&& vertex, PieceEnd&& piece_end) {
  bool in_piece = false;
  QPointF last;
  std::optional<QPointF> end;
  for (std::size_t i = 0; i < trace.re.size(); ++i) {
    if (i % kStopCheck == 0 && stop.load(std::memory_order_relaxed)) return false;
    const double re = trace.re[i];
    const double im = trace.im[i];
    if (!std::isfinite(re) || !std::isfinite(im)) {
      piece_end();
      in_piece = false;
      continue;
    }
    const smith::OnDisc disc = smith::PlaceOnDisc(re, im);
    const Placed placed{frame.ToWidget(disc.at), disc.on_rim_instead};
    sample(placed);
    end = placed.at;
    const double dx = placed.at.x() - last.x();
    const double dy = placed.at.y() - last.y();
    const double step2 = dx * dx + dy * dy;
    if (!in_piece || step2 >= kMinVertexStep * kMinVertexStep) {
      vertex(placed.at, in_piece ? std::sqrt(step2) : 0.0);
      in_piece = true;
      last = placed.at;
    }
  }
  // The last sample ends the line even when it is close to the last vertex kept.
  if (in_piece && last != *end) vertex(*end, 0.0);
  piece_end();
  return true;
}

std::optional<TraceShape> Shape(const SmithFrame& frame, const sweep::Trace& trace,
                                const QRectF& area, const std::atomic<bool>& stop) {
  TraceShape shape;
  MarkCells cells(area);
  QPolygonF piece;
  std::size_t in_piece = 0;
  const bool walked = WalkLine(
      frame, trace, stop,
      [&](const Placed& placed) {
        if (!shape.start) shape.start = placed;
        shape.end = placed;
        if (cells.Claim(placed.at)) shape.marks.push_back(placed);
      },
      [&](QPointF at, double step) {
        shape.length += step;
        ++in_piece;
        if (shape.whole && shape.vertices + in_piece > kKeptVertices) {
          shape.whole = false;
          shape.pieces = {};
          piece = QPolygonF();
        }
        if (shape.whole) piece.append(at);
      },
      [&] {
        if (in_piece > 1) {
          shape.vertices += in_piece;
          if (shape.whole) shape.pieces.push_back(std::move(piece));
        }
        piece = QPolygonF();
        in_piece = 0;
      });
  if (!walked) return std::nullopt;
  return shape;
}

// The pieces of the line through every `stride`-th vertex of each piece and its last,
// walked afresh from the samples.
std::optional<std::vector<QPolygonF>> SparsePieces(const SmithFrame& frame,
                                                   const sweep::Trace& trace, std::size_t stride,
                                                   const std::atomic<bool>& stop) {
  std::vector<QPolygonF> pieces;
  QPolygonF piece;
  std::size_t in_piece = 0;
  QPointF latest;
  bool latest_kept = false;
  const bool walked = WalkLine(
      frame, trace, stop, [](const Placed&) {},
      [&](QPointF at, double) {
        latest_kept = in_piece % stride == 0;
        if (latest_kept) piece.append(at);
        latest = at;
        ++in_piece;
      },
      [&] {
        if (in_piece > 1) {
          if (!latest_kept) piece.append(latest);
          pieces.push_back(std::move(piece));
        }
        piece = QPolygonF();
        in_piece = 0;
      });
  if (!walked) return std::nullopt;
  return pieces;
}

// A dashed line in runs of a few vertices, its dashes carried on from one run to the
// next: Qt fills a wide pen's stroke as one path, which for a long line that crosses
// itself costs far more than its pieces do.
bool DrawDashed(QPainter& painter, const QPolygonF& line, const std::atomic<bool>& stop) {
  QPen pen = painter.pen();
  double length = 0;
  for (qsizetype first = 0; first + 1 < line.size(); first += kRunVertices - 1) {
    if (stop.load(std::memory_order_relaxed)) return false;
    const qsizetype count = std::min<qsizetype>(kRunVertices, line.size() - first);
    pen.setDashOffset(length / pen.widthF());
    painter.setPen(pen);
    for (qsizetype i = first + 1; i < first + count; ++i) {
      length += QLineF(line[i - 1], line[i]).length();
    }
    painter.drawPolyline(line.constData() + first, static_cast<int>(count));
  }
  return true;
}

// A solid line as separate segments, the fastest way Qt strokes a wide pen; their round
// caps join them.
bool DrawSolid(QPainter& painter, const QPolygonF& line, const std::atomic<bool>& stop) {
  std::vector<QLineF> segments;
  segments.reserve(static_cast<std::size_t>(line.size()));
  for (qsizetype i = 1; i < line.size(); ++i) segments.emplace_back(line[i - 1], line[i]);
  for (std::size_t first = 0; first < segments.size(); first += kRunSegments) {
    if (stop.load(std::memory_order_relaxed)) return false;
    const std::size_t count = std::min(kRunSegments, segments.size() - first);
    painter.drawLines(segments.data() + first, static_cast<int>(count));
  }
  return true;
}

bool DrawLine(QPainter& painter, const TraceShape& shape, const SmithFrame& frame,
              const sweep::Trace& trace, const QRectF& area, const std::atomic<bool>& stop) {
  const double most_length = kMaxLineLength * (area.width() + area.height());
  const auto stride = std::max((shape.vertices + kMaxLineVertices - 1) / kMaxLineVertices,
                               static_cast<std::size_t>(std::ceil(shape.length / most_length)));
  std::vector<QPolygonF> pieces;
  if (!shape.whole) {
    auto sparse = SparsePieces(frame, trace, stride, stop);
    if (!sparse) return false;
    pieces = std::move(*sparse);
  } else if (stride <= 1) {
    pieces = shape.pieces;
  } else {
    for (const QPolygonF& piece : shape.pieces) {
      QPolygonF& sparse = pieces.emplace_back();
      for (qsizetype i = 0; i < piece.size(); ++i) {
        if (static_cast<std::size_t>(i) % stride == 0 || i + 1 == piece.size()) {
          sparse.append(piece[i]);
        }
      }
    }
  }
  const bool dashed = painter.pen().style() != Qt::SolidLine;
  for (const QPolygonF& piece : pieces) {
    if (!(dashed ? DrawDashed(painter, piece, stop) : DrawSolid(painter, piece, stop))) {
      return false;
    }
  }
  return true;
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

bool DrawTraces(QPainter& painter, const SmithFrame& frame, const QRectF& area,
                std::span<const sweep::Sweep> sweeps, bool overlay, const std::atomic<bool>& stop) {
  const std::vector<sweep::ChartTrace> traces = sweep::ChartTraces(sweeps);
  for (std::size_t t = 0; t < traces.size(); ++t) {
    const sweep::Trace& trace = sweeps[traces[t].sweep].reflections[traces[t].trace];
    const std::optional<TraceShape> shaped = Shape(frame, trace, area, stop);
    if (!shaped) return false;
    const TraceShape& shape = *shaped;
    const char* colour = svg::TraceColour(t);
    QPen pen = overlay ? ChartPen(colour, kOverlayWidth, kOverlayDashes)
                       : ChartPen(colour, kLineWidth, svg::TraceDashes(t));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    if (!DrawLine(painter, shape, frame, trace, area, stop)) return false;
    if (overlay) continue;
    DrawMarks(painter, shape, QColor(colour));
    DrawEnds(painter, shape, QColor(colour));
  }
  return !stop.load(std::memory_order_relaxed);
}

}  // namespace koberlin::measurement
