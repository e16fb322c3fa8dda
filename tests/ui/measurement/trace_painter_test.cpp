// A trace's line against a model of it that keeps every vertex of every piece: whether the
// painter keeps its vertices or, past its bound, walks the samples a second time for
// those it draws, the pixels are the same. Marks are left out (the area shown lies
// elsewhere, of the same size), so that the line and its ends are what is compared.

#include <QPainter>
#include <QTest>
#include <atomic>
#include <cmath>
#include <limits>
#include <optional>
#include <random>

#include "smith/chart_geometry.h"
#include "svg/trace_styles.h"
#include "ui/measurement/chart_painter.h"
#include "ui/measurement/trace_painter.h"

namespace koberlin::measurement {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
const QSize kSize(640, 480);

// The line as drawn before: a vertex where a sample lies two pixels or more from the last
// kept, pieces ended by failed samples, the last sample added; then every stride-th
// vertex of each piece and its last, the stride bounding the vertices to 10,000 and the
// length to 16 times the width and height together.
std::vector<QPolygonF> ModelLine(const SmithFrame& frame, const sweep::Trace& trace,
                                 std::optional<QPointF>& start, std::optional<QPointF>& end) {
  std::vector<QPolygonF> pieces;
  QPolygonF piece;
  std::size_t vertices = 0;
  double length = 0;
  const auto end_piece = [&] {
    if (piece.size() > 1) {
      vertices += static_cast<std::size_t>(piece.size());
      pieces.push_back(piece);
    }
    piece.clear();
  };
  for (std::size_t i = 0; i < trace.re.size(); ++i) {
    if (!std::isfinite(trace.re[i]) || !std::isfinite(trace.im[i])) {
      end_piece();
      continue;
    }
    const QPointF at = frame.ToWidget(smith::PlaceOnDisc(trace.re[i], trace.im[i]).at);
    if (!start) start = at;
    end = at;
    if (piece.isEmpty()) {
      piece.append(at);
      continue;
    }
    const double dx = at.x() - piece.back().x();
    const double dy = at.y() - piece.back().y();
    if (dx * dx + dy * dy >= 4) {
      length += std::sqrt(dx * dx + dy * dy);
      piece.append(at);
    }
  }
  if (end && !piece.isEmpty() && piece.back() != *end) piece.append(*end);
  end_piece();
  const double most = 16.0 * (kSize.width() + kSize.height());
  const std::size_t stride =
      std::max((vertices + 9999) / 10000, static_cast<std::size_t>(std::ceil(length / most)));
  std::vector<QPolygonF> sparse;
  for (const QPolygonF& p : pieces) {
    QPolygonF& kept = sparse.emplace_back();
    for (qsizetype i = 0; i < p.size(); ++i) {
      if (static_cast<std::size_t>(i) % stride == 0 || i + 1 == p.size()) kept.append(p[i]);
    }
  }
  return sparse;
}

QImage Blank() {
  QImage image(kSize, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  return image;
}

// A trace of `count` samples wandering in steps of up to `step` (Γ), now and then jumping
// across the chart and, if it `fails`, failing.
sweep::Trace Wandering(std::size_t count, double step, bool fails, std::mt19937_64& rng) {
  std::uniform_real_distribution<double> move(-step, step);
  std::uniform_real_distribution<double> anywhere(-0.9, 0.9);
  std::uniform_int_distribution<int> kind(0, 199);
  sweep::Trace trace;
  double re = 0;
  double im = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const int k = kind(rng);
    re = k == 1 ? anywhere(rng) : std::clamp(re + move(rng), -1.2, 1.2);
    im = k == 1 ? anywhere(rng) : std::clamp(im + move(rng), -1.2, 1.2);
    trace.re.push_back(fails && k == 0 ? kNaN : re);
    trace.im.push_back(fails && k == 0 ? kNaN : im);
  }
  return trace;
}

}  // namespace

class TracePainterTest : public QObject {
  Q_OBJECT

 private slots:
  void TheLineIsTheModels_data() {
    QTest::addColumn<qulonglong>("count");
    QTest::addColumn<double>("step");
    QTest::addColumn<bool>("fails");
    QTest::newRow("few vertices, each kept") << 3000ULL << 0.01 << true;
    QTest::newRow("many samples close together") << 200000ULL << 0.0005 << true;
    QTest::newRow("kept whole, thinned by length") << 60000ULL << 0.05 << true;
    QTest::newRow("past the bound, walked twice") << 150000ULL << 0.05 << true;
    QTest::newRow("past the bound, jumping") << 100000ULL << 1.0 << true;
    // One piece of thousands of segments, drawn in runs.
    QTest::newRow("past the bound, unbroken") << 150000ULL << 0.012 << false;
  }
  void TheLineIsTheModels() {
    QFETCH(qulonglong, count);
    QFETCH(double, step);
    QFETCH(bool, fails);
    std::mt19937_64 rng(count);
    std::vector<sweep::Sweep> sweeps(1);
    sweeps[0].reflections.push_back(Wandering(count, step, fails, rng));
    const SmithFrame frame(QSizeF(kSize), 1.3, QPointF(12, -7));
    // The area shown, moved away: no sample is marked, and the bound on the line's length
    // is the same.
    const QRectF elsewhere(QPointF(1e6, 1e6), QSizeF(kSize));

    QImage drawn = Blank();
    {
      QPainter painter(&drawn);
      painter.setRenderHint(QPainter::Antialiasing);
      const std::atomic<bool> go_on{false};
      QVERIFY(DrawTraces(painter, frame, elsewhere, sweeps, false, go_on));
    }

    QImage model = Blank();
    {
      QPainter painter(&model);
      painter.setRenderHint(QPainter::Antialiasing);
      const QColor colour(svg::TraceColour(0));
      QPen pen = ChartPen(svg::TraceColour(0), 2, "");
      pen.setCapStyle(Qt::RoundCap);
      pen.setJoinStyle(Qt::RoundJoin);
      painter.setPen(pen);
      std::optional<QPointF> start;
      std::optional<QPointF> end;
      for (const QPolygonF& piece : ModelLine(frame, sweeps[0].reflections[0], start, end)) {
        std::vector<QLineF> segments;
        for (qsizetype i = 1; i < piece.size(); ++i) segments.emplace_back(piece[i - 1], piece[i]);
        painter.drawLines(segments.data(), static_cast<int>(segments.size()));
      }
      painter.setPen(QPen(colour, 2.5));
      painter.setBrush(Qt::white);
      painter.drawEllipse(*start, 5, 5);
      painter.setPen(QPen(Qt::white, 1));
      painter.setBrush(colour);
      painter.drawRect(QRectF(*end - QPointF(4.5, 4.5), QSizeF(9, 9)));
    }
    QVERIFY(drawn != Blank());
    QCOMPARE(drawn, model);
  }
};

}  // namespace koberlin::measurement

QTEST_MAIN(koberlin::measurement::TracePainterTest)
#include "sweep/sweep.h"
#include "trace_painter_test.moc"
