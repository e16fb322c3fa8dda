/*
 * Turns the traces held by PlotTraces into Qt Charts series and painter paths for the range
 * PlotAxes gives. Each trace's samples in view are merged down to at most two per pixel column,
 * with one more sample on each side so the line reaches the edges. Where the summary records a
 * gap, the line splits into pieces, and a lone sample becomes a dot. Passing bands, the selected
 * band and the limit line fill area and line series, and the marker rings and letters are chart
 * items made afresh on each call.
 */
#include "ui/measurement/plot_drawing.h"

#include <QAreaSeries>
#include <QChart>
#include <QGraphicsEllipseItem>
#include <QGraphicsPathItem>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QLineSeries>
#include <algorithm>
#include <cmath>

#include "plot/plot_data.h"
#include "svg/trace_styles.h"
#include "sweep/column_merge.h"
#include "sweep/sample_ref.h"
#include "sweep/sweep.h"
#include "sweep/trace_summary.h"
#include "sweep/view_quantity.h"
#include "ui/measurement/plot_axes.h"
#include "ui/measurement/plot_traces.h"

namespace koberlin::measurement {
namespace {

// The points handed to Qt Charts for a trace, and where its line breaks.
struct TraceLine {
  QList<QPointF> points;
  // A piece runs from its start to the next start, or to the end of points.
  std::vector<qsizetype> piece_starts;  // of the pieces after the first, ascending
};

}  // namespace

void PlotDrawing::Draw(const PlotAxes& axes, const PlotTraces& traces,
                       std::span<const sweep::Marker> markers,
                       const std::optional<bands::Band>& selected, double ratio) {
  const double unit = axes.unit().hz;
  const double low_hz = axes.low_hz();
  const double high_hz = axes.high_hz();
  const double low_value = axes.low_value();
  const double high_value = axes.high_value();
  const QRectF area = chart_.plotArea();
  // Columns are counted in device pixels, with at least one: a 400-pixel-wide area at ratio 2
  // gives 800 columns.
  const std::size_t columns =
      static_cast<std::size_t>(std::max(1.0, std::ceil(area.width() * ratio)));
  // Of trace `index` among the quantity's traces of `sweep`.
  const auto points = [&](const sweep::Sweep& sweep, std::size_t index,
                          const sweep::TraceSummary& summary) {
    const sweep::TraceReader reader(traces.quantity(), sweep, index);
    const std::vector<double>& hz = sweep.frequency_hz;
    TraceLine line;
    std::size_t previous = sweep::kNoSample;
    // Opens a new piece when the summary holds a gap between this sample and the one added before
    // it.
    const auto add = [&](std::size_t i, double value) {
      if (previous != sweep::kNoSample && sweep::GapBetween(summary, previous, i)) {
        line.piece_starts.push_back(line.points.size());
      }
      previous = i;
      line.points.append({hz[i] / unit, axes.Clamped(value)});
    };
    // The samples just outside the view carry the line to its edges.
    const auto first =
        static_cast<std::size_t>(std::lower_bound(hz.begin(), hz.end(), low_hz) - hz.begin());
    // `first` is the first sample at or above low_hz and `last` the first one above high_hz, so
    // [first, last) lies in view. A neighbour with no value (NaN) is left out.
    const auto last =
        static_cast<std::size_t>(std::upper_bound(hz.begin(), hz.end(), high_hz) - hz.begin());
    if (first != 0) {
      if (const double value = reader.At(first - 1); !std::isnan(value)) add(first - 1, value);
    }
    // Lets MergeColumns read runs of trace values only where it needs them.
    const sweep::ReadValues read = [&](std::size_t from, std::span<double> out) {
      reader.Read(from, out);
    };
    // Each column adds its first sample, and a second one only when it differs from the first.
    for (const sweep::ColumnSamples& column :
         sweep::MergeColumns(hz, summary.blocks, read, low_hz, high_hz, columns)) {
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
  const double x_low = low_hz / unit;
  const double x_span = (high_hz - low_hz) / unit;
  const auto draw = [&](QLineSeries* series, QGraphicsPathItem* item, const TraceLine& line) {
    series->replace(line.points);
    // Places a chart point in plot-area pixels, as Qt Charts places the series' points.
    const auto at = [&](qsizetype i) {
      return QPointF(area.left() + (line.points[i].x() - x_low) / x_span * area.width(),
                     axes.YOf(line.points[i].y(), area));
    };
    QPainterPath path;
    // There is one more piece than piece_starts lists. An empty line is a single piece with no
    // points, which gives an empty path.
    for (std::size_t piece = 0; piece <= line.piece_starts.size(); ++piece) {
      const qsizetype begin = piece == 0 ? 0 : line.piece_starts[piece - 1];
      const qsizetype end =
          piece == line.piece_starts.size() ? line.points.size() : line.piece_starts[piece];
      // A lone sample has no segment to draw, so it becomes a circle of radius 1.5.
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
  traces.lines().setRect(area);
  for (const PlotTraces::Drawn& drawn : traces.drawn()) {
    // Until the pass is done the traces keep what they showed.
    if (!traces.PassDone()) break;
    draw(drawn.series, drawn.line, points(*drawn.sweep, drawn.ref.trace, drawn.summary));
    // The overlay's trace is the same trace index, taken from the overlay sweep at the same
    // position as this sweep.
    if (drawn.overlay) {
      draw(drawn.overlay, drawn.overlay_line,
           points(traces.overlay()[drawn.ref.sweep], drawn.ref.trace, drawn.overlay_summary));
    }
    if (drawn.shading) {
      // Bands closer than a column are drawn as one.
      const double gap = (high_hz - low_hz) / static_cast<double>(columns);
      QList<QPointF> upper;
      std::optional<bands::Band> open;
      const auto close = [&] {
        // Each band adds four points to the upper series, a rectangle from the bottom to the top
        // of the range. The lower series is the bottom edge across the view.
        upper << QPointF(open->low_hz / unit, low_value) << QPointF(open->low_hz / unit, high_value)
              << QPointF(open->high_hz / unit, high_value)
              << QPointF(open->high_hz / unit, low_value);
      };
      for (const bands::Band& band : drawn.summary.passing) {
        // Bands wholly outside the view are skipped, and the rest are cut to the view.
        if (band.high_hz < low_hz || band.low_hz > high_hz) continue;
        const bands::Band seen{std::max(band.low_hz, low_hz), std::min(band.high_hz, high_hz)};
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
          {{low_hz / unit, low_value}, {high_hz / unit, low_value}});
    }
  }
  QList<QPointF> selection;
  // The selected band is cut to the view and filled over the full height. It stays empty when it
  // lies outside the view.
  if (selected) {
    const double low = std::max(selected->low_hz, low_hz) / unit;
    const double high = std::min(selected->high_hz, high_hz) / unit;
    if (low <= high) selection = {{low, high_value}, {high, high_value}};
  }
  traces.selection()->upperSeries()->replace(selection);
  QList<QPointF> selection_floor;
  for (const QPointF& point : selection) selection_floor.append({point.x(), low_value});
  traces.selection()->lowerSeries()->replace(selection_floor);

  TraceLine limit_line;
  const std::optional<bands::Limit>& limit = traces.limit();
  // Only reflection quantities get a limit line. Otherwise the empty line clears the limit's
  // series and path.
  if (limit && !sweep::OfTransmissions(traces.quantity())) {
    const double value = plot::QuantityOfMagnitude(traces.quantity(), LimitMagnitude(*limit));
    if (std::isfinite(value)) {
      limit_line.points = {{low_hz / unit, value}, {high_hz / unit, value}};
    }
  }
  draw(traces.limit_line(), traces.limit_path(), limit_line);
  DrawMarkers(axes, traces, markers);
}

void PlotDrawing::DrawMarkers(const PlotAxes& axes, const PlotTraces& traces,
                              std::span<const sweep::Marker> markers) {
  // The previous call's items are deleted before new ones are made; their parent is the chart.
  for (QGraphicsItem* item : marker_items_) delete item;
  marker_items_.clear();
  for (const sweep::Marker& marker : markers) {
    const PlotTraces::Drawn* drawn = traces.DrawnOf(marker.at);
    // Markers are skipped when their trace is not drawn, when they lie past its samples, when they
    // have no value, or when they fall outside the frequency view.
    if (!drawn || marker.at.sample >= drawn->trace->re.size()) continue;
    const double hz = drawn->sweep->frequency_hz[marker.at.sample];
    const double value = traces.ReaderOf(*drawn).At(marker.at.sample);
    if (std::isnan(value) || hz < axes.low_hz() || hz > axes.high_hz()) continue;
    const QPointF at =
        chart_.mapToPosition({hz / axes.unit().hz, axes.Clamped(value)}, drawn->series);
    const QColor colour(svg::TraceColour(static_cast<std::size_t>(drawn - traces.drawn().data())));
    // A 10-pixel ring centred on the sample, both items at Z 10. The letter's bottom-left corner
    // sits at the ring box's top-right corner.
    auto* ring = new QGraphicsEllipseItem(at.x() - 5, at.y() - 5, 10, 10, &chart_);
    ring->setPen(QPen(colour, 2));
    ring->setZValue(10);
    auto* letter = new QGraphicsSimpleTextItem(QString(QChar::fromLatin1(marker.letter)), &chart_);
    QFont font = letter->font();
    font.setBold(true);
    letter->setFont(font);
    letter->setBrush(colour);
    letter->setPos(at.x() + 5, at.y() - 5 - letter->boundingRect().height());
    letter->setZValue(10);
    marker_items_.insert(marker_items_.end(), {ring, letter});
  }
}

}  // namespace koberlin::measurement
