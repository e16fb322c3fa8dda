#include <QGraphicsEllipseItem>
#include <QGraphicsSimpleTextItem>
#include <algorithm>
#include <cmath>

#include "plot/ticks.h"
#include "smith/palette.h"
#include "sweep/column_merge.h"
#include "ui/measurement/plot_view_state.h"

namespace koberlin::measurement {

using sweep::ColumnSamples;
using sweep::GapBetween;
using sweep::kNoSample;
using sweep::Marker;
using sweep::MergeColumns;
using sweep::OfTransmissions;
using sweep::PlotQuantityOf;
using sweep::ReadValues;
using sweep::Sweep;
using sweep::Trace;
using sweep::TraceReader;
using sweep::TraceSummary;

namespace {

// The points handed to Qt Charts for a trace, and where its line breaks.
struct TraceLine {
  QList<QPointF> points;
  std::vector<qsizetype> piece_starts;  // of the pieces after the first, ascending
};

}  // namespace

void PlotView::Rebuild() {
  State& s = *state_;
  const double unit = s.unit.hz;
  // Qt Charts lays out every tick as soon as the range or the step changes: the wider of
  // the old and the new step is set first, so that a wide new range never meets a narrow
  // old step (a sweep of -6000 dB to 800 dB would make thousands of ticks).
  const auto fit = [](QValueAxis* axis, double low, double high) {
    const double step = plot::RoundStep(high - low, 6);
    axis->setTickInterval(std::max(step, axis->tickInterval()));
    axis->setRange(low, high);
    axis->setTickInterval(step);
  };
  fit(s.x_axis, s.low_hz / unit, s.high_hz / unit);
  fit(s.y_axis, s.low_value, s.high_value);

  const QRectF area = s.chart->plotArea();
  const std::size_t columns = static_cast<std::size_t>(
      std::max(1.0, std::ceil(area.width() * s.view->devicePixelRatioF())));
  const auto points = [&](const Sweep& sweep, const Trace& trace, const TraceSummary& summary) {
    const TraceReader reader(s.quantity, sweep, trace, summary.phase_marks);
    const std::vector<double>& hz = sweep.frequency_hz;
    TraceLine line;
    std::size_t previous = kNoSample;
    const auto add = [&](std::size_t i, double value) {
      if (previous != kNoSample && GapBetween(summary, previous, i)) {
        line.piece_starts.push_back(line.points.size());
      }
      previous = i;
      line.points.append({hz[i] / unit, Clamped(value, s.stand_in, s.low_value, s.high_value)});
    };
    // The samples just outside the view carry the line to its edges.
    const auto first =
        static_cast<std::size_t>(std::lower_bound(hz.begin(), hz.end(), s.low_hz) - hz.begin());
    const auto last =
        static_cast<std::size_t>(std::upper_bound(hz.begin(), hz.end(), s.high_hz) - hz.begin());
    if (first != 0) {
      if (const double value = reader.At(first - 1); !std::isnan(value)) add(first - 1, value);
    }
    const ReadValues read = [&](std::size_t from, std::span<double> out) {
      reader.Read(from, out);
    };
    for (const ColumnSamples& column :
         MergeColumns(hz, summary.blocks, read, s.low_hz, s.high_hz, columns)) {
      add(column.first, column.first_value);
      if (column.second != column.first) add(column.second, column.second_value);
    }
    if (last != hz.size()) {
      if (const double value = reader.At(last); !std::isnan(value)) add(last, value);
    }
    return line;
  };
  // The line in the chart's coordinates, piece by piece; a piece of one sample, between
  // two without a value, is a dot.
  const double x_low = s.low_hz / unit;
  const double x_span = (s.high_hz - s.low_hz) / unit;
  const auto draw = [&](QLineSeries* series, QGraphicsPathItem* item, const TraceLine& line) {
    series->replace(line.points);
    const auto at = [&](qsizetype i) {
      return QPointF(area.left() + (line.points[i].x() - x_low) / x_span * area.width(),
                     s.YOf(line.points[i].y(), area));
    };
    QPainterPath path;
    for (std::size_t piece = 0; piece <= line.piece_starts.size(); ++piece) {
      const qsizetype begin = piece == 0 ? 0 : line.piece_starts[piece - 1];
      const qsizetype end =
          piece == line.piece_starts.size() ? line.points.size() : line.piece_starts[piece];
      if (end - begin == 1) {
        path.addEllipse(at(begin), 1.5, 1.5);
        continue;
      }
      for (qsizetype i = begin; i < end; ++i) {
        if (i == begin) {
          path.moveTo(at(i));
        } else {
          path.lineTo(at(i));
        }
      }
    }
    item->setPath(path);
  };
  s.lines->setRect(area);
  for (State::Drawn& drawn : s.drawn) {
    // Until the pass is done the traces keep what they showed.
    if (!s.pass_done) break;
    draw(drawn.series, drawn.line, points(*drawn.sweep, *drawn.trace, drawn.summary));
    if (drawn.overlay) {
      draw(drawn.overlay, drawn.overlay_line,
           points(s.overlay[drawn.ref.sweep], *drawn.overlay_trace, drawn.overlay_summary));
    }
    if (drawn.shading) {
      // Bands closer than a column are drawn as one.
      const double gap = (s.high_hz - s.low_hz) / static_cast<double>(columns);
      QList<QPointF> upper;
      std::optional<bands::Band> open;
      const auto close = [&] {
        upper << QPointF(open->low_hz / unit, s.low_value)
              << QPointF(open->low_hz / unit, s.high_value)
              << QPointF(open->high_hz / unit, s.high_value)
              << QPointF(open->high_hz / unit, s.low_value);
      };
      for (const bands::Band& band : drawn.summary.passing) {
        if (band.high_hz < s.low_hz || band.low_hz > s.high_hz) continue;
        const bands::Band seen{std::max(band.low_hz, s.low_hz), std::min(band.high_hz, s.high_hz)};
        if (open && seen.low_hz - open->high_hz < gap) {
          open->high_hz = seen.high_hz;
          continue;
        }
        if (open) close();
        open = seen;
      }
      if (open) close();
      drawn.shading->upperSeries()->replace(upper);
      drawn.shading->lowerSeries()->replace(
          {{s.low_hz / unit, s.low_value}, {s.high_hz / unit, s.low_value}});
    }
  }
  QList<QPointF> selection;
  if (s.selected) {
    const double low = std::max(s.selected->low_hz, s.low_hz) / unit;
    const double high = std::min(s.selected->high_hz, s.high_hz) / unit;
    if (low <= high) selection = {{low, s.high_value}, {high, s.high_value}};
  }
  s.selection->upperSeries()->replace(selection);
  QList<QPointF> selection_floor;
  for (const QPointF& point : selection) selection_floor.append({point.x(), s.low_value});
  s.selection->lowerSeries()->replace(selection_floor);

  TraceLine limit_line;
  const std::optional<plot::PlotQuantity> shared = PlotQuantityOf(s.quantity);
  if (s.limit && shared && !OfTransmissions(s.quantity)) {
    const double value = plot::QuantityOfMagnitude(*shared, LimitMagnitude(*s.limit));
    if (std::isfinite(value)) {
      limit_line.points = {{s.low_hz / unit, value}, {s.high_hz / unit, value}};
    }
  }
  draw(s.limit_line, s.limit_path, limit_line);

  // The markers: a ring on the sample in its trace's colour, and the letter beside it.
  for (QGraphicsItem* item : s.marker_items) delete item;
  s.marker_items.clear();
  for (const Marker& marker : s.markers) {
    const State::Drawn* drawn = s.DrawnOf(marker.at);
    if (!drawn || marker.at.sample >= drawn->trace->re.size()) continue;
    const double hz = drawn->sweep->frequency_hz[marker.at.sample];
    const double value = s.ReaderOf(*drawn).At(marker.at.sample);
    if (std::isnan(value) || hz < s.low_hz || hz > s.high_hz) continue;
    const QPointF at = s.chart->mapToPosition(
        {hz / unit, Clamped(value, s.stand_in, s.low_value, s.high_value)}, drawn->series);
    const QColor colour(smith::TraceColour(static_cast<std::size_t>(drawn - s.drawn.data())));
    auto* ring = new QGraphicsEllipseItem(at.x() - 5, at.y() - 5, 10, 10, s.chart);
    ring->setPen(QPen(colour, 2));
    ring->setZValue(10);
    auto* letter = new QGraphicsSimpleTextItem(QString(QChar::fromLatin1(marker.letter)), s.chart);
    QFont font = letter->font();
    font.setBold(true);
    letter->setFont(font);
    letter->setBrush(colour);
    letter->setPos(at.x() + 5, at.y() - 5 - letter->boundingRect().height());
    letter->setZValue(10);
    s.marker_items.insert(s.marker_items.end(), {ring, letter});
  }
}

}  // namespace koberlin::measurement
