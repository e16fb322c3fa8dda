#include "ui/measurement/plot_view.h"

#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QGraphicsEllipseItem>
#include <QGraphicsSimpleTextItem>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMouseEvent>
#include <QRubberBand>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "plot/plot_data.h"
#include "plot/ticks.h"
#include "smith/palette.h"
#include "ui/measurement/band_summary_panel.h"
#include "ui/measurement/column_merge.h"

namespace koberlin::measurement {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// A drag shorter than this, in pixels, is a click.
constexpr int kDragPixels = 4;

// A press this close to a marker, in pixels, takes hold of it.
constexpr double kMarkerGrabPixels = 8;

// The magnitude of the reflection coefficient at the limit.
double LimitMagnitude(const bands::Limit& limit) {
  if (limit.kind == bands::Limit::Kind::kVswr) return (limit.value - 1) / (limit.value + 1);
  return std::pow(10.0, -limit.value / 20);
}

// The frequency unit the axis is labelled in, from the sweep's highest frequency.
struct FrequencyUnit {
  double hz;
  const char* name;
};

FrequencyUnit UnitFor(double high_hz) {
  if (high_hz >= 1e9) return {1e9, "GHz"};
  if (high_hz >= 1e6) return {1e6, "MHz"};
  if (high_hz >= 1e3) return {1e3, "kHz"};
  return {1, "Hz"};
}

QString TraceName(const Sweep& sweep, const Trace& trace) {
  const QString file = QString::fromStdString(sweep.file).section(u'/', -1);
  const QString separator = trace.to >= 9 || trace.from >= 9 ? QStringLiteral(",") : QString();
  return QStringLiteral("%1 S%2%3%4")
      .arg(file)
      .arg(trace.to + 1)
      .arg(separator)
      .arg(trace.from + 1);
}

// A value's height on the axis: the unbounded ones and the quantity's stand-ins at its
// far end, as the converter's plot draws them.
double Clamped(double value, double stand_in, double low, double high) {
  if (value >= stand_in) return high;
  if (value == -kInfinity) return low;
  return value;
}

}  // namespace

struct PlotView::State {
  struct Drawn {
    SampleRef ref;  // its sample unused
    const Sweep* sweep;
    std::vector<double> values;
    QLineSeries* series;
    QLineSeries* overlay = nullptr;
    std::vector<double> overlay_values;
    std::vector<bands::Band> passing;  // where it meets the limit
    QAreaSeries* shading = nullptr;
  };

  QChart* chart = nullptr;
  QChartView* view = nullptr;
  QValueAxis* x_axis = nullptr;
  QValueAxis* y_axis = nullptr;
  BandSummaryPanel* panel = nullptr;
  QToolButton* band_button = nullptr;
  QRubberBand* rubber_band = nullptr;
  QTimer rebuild;

  std::span<const Sweep> sweeps;
  std::span<const Sweep> overlay;
  std::vector<Marker> markers;
  ViewQuantity quantity = ViewQuantity::kReturnLoss;
  std::optional<bands::Limit> limit;
  std::function<QString(const SampleRef&)> hover_text;
  std::vector<Drawn> drawn;
  QLineSeries* limit_line = nullptr;
  QAreaSeries* selection = nullptr;
  std::optional<bands::Band> selected;
  std::vector<QGraphicsItem*> marker_items;

  FrequencyUnit unit{1, "Hz"};
  double low_hz = 0;  // of the view
  double high_hz = 1;
  double low_value = 0;
  double high_value = 1;
  double stand_in = kInfinity;
  bool zoomed = false;

  std::optional<QPoint> press;  // where a drag began
  bool band_drag = false;
  std::optional<std::size_t> dragged_marker;  // in `markers`
  std::optional<char> active_marker;
  std::optional<SampleRef> last_hovered;

  // The drawn trace a sample belongs to, if it is drawn.
  const Drawn* DrawnOf(const SampleRef& at) const {
    for (const Drawn& d : drawn) {
      if (d.ref.sweep == at.sweep && d.ref.transmission == at.transmission &&
          d.ref.trace == at.trace)
        return &d;
    }
    return nullptr;
  }
  double HzOf(double x, const QRectF& area) const {
    return low_hz + (x - area.left()) / area.width() * (high_hz - low_hz);
  }
  double YOf(double value, const QRectF& area) const {
    const double t = (value - low_value) / (high_value - low_value);
    return y_axis->isReverse() ? area.top() + t * area.height() : area.bottom() - t * area.height();
  }
  double ValueOf(double y, const QRectF& area) const {
    const double t = y_axis->isReverse() ? (y - area.top()) / area.height()
                                         : (area.bottom() - y) / area.height();
    return low_value + t * (high_value - low_value);
  }
  // The plot area in viewport coordinates.
  QRectF Area() const {
    return view->mapFromScene(chart->mapToScene(chart->plotArea())).boundingRect();
  }
};

PlotView::PlotView(QWidget* parent) : QWidget(parent), state_(std::make_unique<State>()) {
  State& s = *state_;
  s.chart = new QChart;
  s.chart->legend()->setAlignment(Qt::AlignBottom);
  s.x_axis = new QValueAxis;
  s.y_axis = new QValueAxis;
  for (QValueAxis* axis : {s.x_axis, s.y_axis}) {
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0);
    axis->setLabelFormat(QStringLiteral("%.6g"));
  }
  s.chart->addAxis(s.x_axis, Qt::AlignBottom);
  s.chart->addAxis(s.y_axis, Qt::AlignLeft);
  s.view = new QChartView(s.chart);
  s.view->setRenderHint(QPainter::Antialiasing);
  s.view->setRubberBand(QChartView::NoRubberBand);
  s.view->setAccessibleName(tr("Frequency plot"));
  s.view->setMouseTracking(true);
  s.view->viewport()->setMouseTracking(true);
  s.view->viewport()->installEventFilter(this);
  s.view->installEventFilter(this);  // the keys
  s.view->setFocusPolicy(Qt::StrongFocus);
  s.rubber_band = new QRubberBand(QRubberBand::Rectangle, s.view->viewport());

  auto* reset = new QToolButton;
  reset->setText(tr("&Reset Zoom"));
  reset->setAccessibleName(tr("Reset zoom"));
  connect(reset, &QToolButton::clicked, this, &PlotView::ResetZoom);
  s.band_button = new QToolButton;
  s.band_button->setText(tr("Select &Band"));
  s.band_button->setAccessibleName(tr("Select band"));
  s.band_button->setCheckable(true);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(reset);
  buttons->addWidget(s.band_button);
  buttons->addStretch();

  // Shown once a band is selected, so that until then the plot has the whole width.
  s.panel = new BandSummaryPanel;
  s.panel->hide();
  // Two thirds of the width for the plot, whatever the summary's lines ask for.
  auto* row = new QHBoxLayout;
  row->addWidget(s.view, 2);
  row->addWidget(s.panel, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(buttons);
  layout->addLayout(row);

  // The drawn points depend on the plot area's width: a resize rebuilds them once the
  // layout has settled.
  s.rebuild.setSingleShot(true);
  s.rebuild.setInterval(0);
  connect(&s.rebuild, &QTimer::timeout, this, &PlotView::Rebuild);
  connect(s.chart, &QChart::plotAreaChanged, this, &PlotView::ScheduleRebuild);
  SetSweeps({});
}

PlotView::~PlotView() {
  // The chart and its view are deleted after the state they report to.
  state_->view->viewport()->removeEventFilter(this);
  state_->view->removeEventFilter(this);
  state_->chart->disconnect(this);
}

void PlotView::SetSweeps(std::span<const Sweep> sweeps) {
  State& s = *state_;
  s.sweeps = sweeps;
  s.overlay = {};
  s.selected.reset();
  s.panel->Clear();
  s.panel->hide();
  SetQuantity(s.quantity);
}

void PlotView::SetOverlay(std::span<const Sweep> matched) {
  State& s = *state_;
  s.overlay = matched;
  std::size_t index = 0;
  for (State::Drawn& drawn : s.drawn) {
    if (drawn.overlay) {
      s.chart->removeSeries(drawn.overlay);
      delete drawn.overlay;
      drawn.overlay = nullptr;
    }
    drawn.overlay_values.clear();
    const std::size_t colour = index++;
    if (drawn.ref.sweep >= matched.size()) continue;
    const Sweep& sweep = matched[drawn.ref.sweep];
    const std::vector<Trace>& traces =
        drawn.ref.transmission ? sweep.transmissions : sweep.reflections;
    if (drawn.ref.trace >= traces.size()) continue;
    drawn.overlay_values = TraceValues(s.quantity, sweep, traces[drawn.ref.trace]);
    drawn.overlay = new QLineSeries;
    QPen pen(QColor(smith::TraceColour(colour)), 1.5, Qt::DashLine);
    drawn.overlay->setPen(pen);
    drawn.overlay->setName(drawn.series->name() + tr(" matched"));
    s.chart->addSeries(drawn.overlay);
    drawn.overlay->attachAxis(s.x_axis);
    drawn.overlay->attachAxis(s.y_axis);
  }
  // A zoom the user chose stays; otherwise the axes take in the overlay too.
  if (s.zoomed) {
    ScheduleRebuild();
  } else {
    FitAxes();
  }
}

void PlotView::SetMarkers(std::span<const Marker> markers) {
  state_->markers.assign(markers.begin(), markers.end());
  ScheduleRebuild();
}

void PlotView::SetActiveMarker(char letter) {
  state_->active_marker = letter;
}

ViewQuantity PlotView::quantity() const {
  return state_->quantity;
}

void PlotView::SetQuantity(ViewQuantity quantity) {
  State& s = *state_;
  s.quantity = quantity;
  for (QAbstractSeries* series : s.chart->series()) s.chart->removeSeries(series);
  for (State::Drawn& drawn : s.drawn) {
    delete drawn.series;
    delete drawn.overlay;
    delete drawn.shading;
  }
  delete s.limit_line;
  delete s.selection;
  s.limit_line = nullptr;
  s.selection = nullptr;
  s.drawn.clear();
  const bool transmissions = OfTransmissions(quantity);
  for (std::size_t w = 0; w < s.sweeps.size(); ++w) {
    const Sweep& sweep = s.sweeps[w];
    const std::vector<Trace>& traces = transmissions ? sweep.transmissions : sweep.reflections;
    for (std::size_t t = 0; t < traces.size(); ++t) {
      State::Drawn& drawn = s.drawn.emplace_back();
      drawn.ref = {w, transmissions, t, 0};
      drawn.sweep = &sweep;
      drawn.values = TraceValues(quantity, sweep, traces[t]);
      drawn.series = new QLineSeries;
      drawn.series->setName(TraceName(sweep, traces[t]));
      const std::size_t colour = s.drawn.size() - 1;
      QPen pen(QColor(smith::TraceColour(colour)), 1.5);
      if (*smith::TraceDashes(colour) != '\0') pen.setStyle(Qt::DashDotLine);
      drawn.series->setPen(pen);
    }
  }
  // The shading first, so that the traces are drawn over it.
  if (!transmissions) {
    for (std::size_t d = 0; d < s.drawn.size(); ++d) {
      State::Drawn& drawn = s.drawn[d];
      auto* upper = new QLineSeries;
      auto* lower = new QLineSeries;
      drawn.shading = new QAreaSeries(upper, lower);
      upper->setParent(drawn.shading);
      lower->setParent(drawn.shading);
      QColor fill(smith::TraceColour(d));
      fill.setAlphaF(0.1F);
      drawn.shading->setBrush(fill);
      drawn.shading->setPen(Qt::NoPen);
      s.chart->addSeries(drawn.shading);
    }
  }
  s.selection = new QAreaSeries(new QLineSeries, new QLineSeries);
  s.selection->upperSeries()->setParent(s.selection);
  s.selection->lowerSeries()->setParent(s.selection);
  s.selection->setBrush(QColor(0, 0, 0, 18));
  s.selection->setPen(QPen(QColor(0x55, 0x55, 0x55), 1, Qt::DashLine));
  s.chart->addSeries(s.selection);
  for (State::Drawn& drawn : s.drawn) s.chart->addSeries(drawn.series);
  s.limit_line = new QLineSeries;
  s.limit_line->setPen(QPen(QColor(0x33, 0x33, 0x33), 1.2, Qt::DashLine));
  s.chart->addSeries(s.limit_line);
  for (QAbstractSeries* series : s.chart->series()) {
    series->attachAxis(s.x_axis);
    series->attachAxis(s.y_axis);
  }
  // The legend names the traces and the limit only.
  for (QLegendMarker* marker : s.chart->legend()->markers()) {
    const bool named = qobject_cast<QLineSeries*>(marker->series()) != nullptr;
    marker->setVisible(named);
  }
  SetLimit(s.limit);
  if (!s.overlay.empty()) SetOverlay(s.overlay);
}

void PlotView::SetLimit(std::optional<bands::Limit> limit) {
  State& s = *state_;
  s.limit = limit;
  for (State::Drawn& drawn : s.drawn) {
    drawn.passing.clear();
    if (!limit || drawn.ref.transmission) continue;
    // The bands the plot shades are found on the drawn doubles; the summary beside it
    // takes the calculator's stored figures.
    bands::BandFinder finder(*limit);
    const Trace& trace = drawn.sweep->reflections[drawn.ref.trace];
    // The return loss drawn already is taken as it is: its logarithms are most of the cost.
    const bool drawn_db = s.quantity == ViewQuantity::kReturnLoss;
    for (std::size_t i = 0; i < trace.re.size(); ++i) {
      const double magnitude = std::hypot(trace.re[i], trace.im[i]);
      if (std::isnan(magnitude)) continue;
      finder.Add(drawn.sweep->frequency_hz[i],
                 drawn_db ? drawn.values[i]
                          : plot::QuantityOfMagnitude(plot::PlotQuantity::kReturnLoss, magnitude),
                 plot::QuantityOfMagnitude(plot::PlotQuantity::kVswr, magnitude));
    }
    finder.Finish();
    drawn.passing = finder.bands();
  }
  if (s.limit_line) {
    QString name;
    if (limit && !OfTransmissions(s.quantity)) {
      name = limit->kind == bands::Limit::Kind::kVswr
                 ? tr("VSWR \u2264 %1").arg(QString::fromStdString(plot::TickText(limit->value)))
                 : tr("return loss \u2265 %1 dB")
                       .arg(QString::fromStdString(plot::TickText(limit->value)));
    }
    s.limit_line->setName(name);
    s.limit_line->setVisible(!name.isEmpty());
    for (QLegendMarker* marker : s.chart->legend()->markers(s.limit_line))
      marker->setVisible(!name.isEmpty());
  }
  FitAxes();
}

void PlotView::SetHoverText(std::function<QString(const SampleRef&)> text) {
  state_->hover_text = std::move(text);
}

void PlotView::SetBandMode(bool on) {
  state_->band_button->setChecked(on);
}

void PlotView::SelectBand(double low_hz, double high_hz) {
  State& s = *state_;
  s.selected = bands::Band{std::min(low_hz, high_hz), std::max(low_hz, high_hz)};
  // The converter's default limit when none is set.
  const bands::Limit limit = s.limit.value_or(bands::Limit{bands::Limit::Kind::kVswr, 2});
  s.panel->Show(s.sweeps, limit, s.selected->low_hz, s.selected->high_hz);
  s.panel->show();
  ScheduleRebuild();
  emit bandSelected(s.selected->low_hz, s.selected->high_hz);
}

void PlotView::ResetZoom() {
  FitAxes();
}

// The whole sweep, and a value axis that holds every finite value short of the stand-ins,
// the quantity's baseline and the limit, widened to whole ticks.
void PlotView::FitAxes() {
  State& s = *state_;
  double low_hz = kInfinity;
  double high_hz = -kInfinity;
  for (const Sweep& sweep : s.sweeps) {
    if (sweep.frequency_hz.empty()) continue;
    low_hz = std::min(low_hz, sweep.frequency_hz.front());
    high_hz = std::max(high_hz, sweep.frequency_hz.back());
  }
  if (!(low_hz <= high_hz)) {
    low_hz = 0;
    high_hz = 1;
  }
  if (low_hz == high_hz) {
    low_hz -= 0.5;
    high_hz += 0.5;
  }
  const std::optional<plot::PlotQuantity> shared = PlotQuantityOf(s.quantity);
  s.stand_in = shared ? plot::AxisOf(*shared).stand_in : kInfinity;
  double low = shared ? plot::AxisOf(*shared).baseline : 0;
  double high = low;
  for (const State::Drawn& drawn : s.drawn) {
    for (const std::vector<double>* values : {&drawn.values, &drawn.overlay_values}) {
      for (const double value : *values) {
        if (!std::isfinite(value) || value >= s.stand_in) continue;
        low = std::min(low, value);
        high = std::max(high, value);
      }
    }
  }
  if (s.limit && shared && !OfTransmissions(s.quantity)) {
    const double limit = plot::QuantityOfMagnitude(*shared, LimitMagnitude(*s.limit));
    if (std::isfinite(limit)) {
      low = std::min(low, limit);
      high = std::max(high, limit);
    }
  }
  if (high == low) high = low + 1;
  const double step = plot::RoundStep(high - low, 6);
  s.low_value = std::floor(low / step) * step;
  s.high_value = std::ceil(high / step) * step;
  s.low_hz = low_hz;
  s.high_hz = high_hz;
  s.zoomed = false;
  s.unit = UnitFor(std::max(std::fabs(low_hz), std::fabs(high_hz)));
  s.x_axis->setTitleText(tr("Frequency (%1)").arg(QString::fromLatin1(s.unit.name)));
  s.y_axis->setTitleText(QString::fromUtf8(AxisTitle(s.quantity)));
  s.y_axis->setReverse(shared && plot::AxisOf(*shared).downwards);
  Rebuild();
}

void PlotView::ScheduleRebuild() {
  state_->rebuild.start();
}

void PlotView::Rebuild() {
  State& s = *state_;
  const double unit = s.unit.hz;
  s.x_axis->setRange(s.low_hz / unit, s.high_hz / unit);
  s.x_axis->setTickInterval(plot::RoundStep((s.high_hz - s.low_hz) / unit, 6));
  s.y_axis->setRange(s.low_value, s.high_value);
  s.y_axis->setTickInterval(plot::RoundStep(s.high_value - s.low_value, 6));

  const QRectF area = s.chart->plotArea();
  const std::size_t columns = static_cast<std::size_t>(
      std::max(1.0, std::ceil(area.width() * s.view->devicePixelRatioF())));
  const auto points = [&](const Sweep& sweep, const std::vector<double>& values) {
    const std::vector<double>& hz = sweep.frequency_hz;
    QList<QPointF> list;
    const auto add = [&](std::size_t i) {
      list.append({hz[i] / unit, Clamped(values[i], s.stand_in, s.low_value, s.high_value)});
    };
    // The samples just outside the view carry the line to its edges.
    const auto first =
        static_cast<std::size_t>(std::lower_bound(hz.begin(), hz.end(), s.low_hz) - hz.begin());
    const auto last =
        static_cast<std::size_t>(std::upper_bound(hz.begin(), hz.end(), s.high_hz) - hz.begin());
    if (first != 0 && !std::isnan(values[first - 1])) add(first - 1);
    for (const ColumnSamples& column : MergeColumns(hz, values, s.low_hz, s.high_hz, columns)) {
      add(column.first);
      if (column.second != column.first) add(column.second);
    }
    if (last != hz.size() && !std::isnan(values[last])) add(last);
    return list;
  };
  for (State::Drawn& drawn : s.drawn) {
    drawn.series->replace(points(*drawn.sweep, drawn.values));
    if (drawn.overlay) {
      drawn.overlay->replace(points(s.overlay[drawn.ref.sweep], drawn.overlay_values));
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
      for (const bands::Band& band : drawn.passing) {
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

  QList<QPointF> limit_line;
  const std::optional<plot::PlotQuantity> shared = PlotQuantityOf(s.quantity);
  if (s.limit && shared && !OfTransmissions(s.quantity)) {
    const double value = plot::QuantityOfMagnitude(*shared, LimitMagnitude(*s.limit));
    if (std::isfinite(value)) limit_line = {{s.low_hz / unit, value}, {s.high_hz / unit, value}};
  }
  s.limit_line->replace(limit_line);

  // The markers: a ring on the sample in its trace's colour, and the letter beside it.
  for (QGraphicsItem* item : s.marker_items) delete item;
  s.marker_items.clear();
  for (const Marker& marker : s.markers) {
    const State::Drawn* drawn = s.DrawnOf(marker.at);
    if (!drawn || marker.at.sample >= drawn->values.size()) continue;
    const double hz = drawn->sweep->frequency_hz[marker.at.sample];
    const double value = drawn->values[marker.at.sample];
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

std::optional<SampleRef> PlotView::NearestTo(QPointF viewport_position) const {
  const State& s = *state_;
  const QPointF position = s.chart->mapFromScene(s.view->mapToScene(viewport_position.toPoint()));
  const QRectF area = s.chart->plotArea();
  // Over the axes' labels or the legend the pointer is on no trace; a few pixels of slack
  // keep the samples at the plot's edges within reach.
  constexpr double kSlack = 4;
  if (area.width() <= 0 || area.height() <= 0 ||
      !area.adjusted(-kSlack, -kSlack, kSlack, kSlack).contains(position))
    return std::nullopt;
  const double hz = s.HzOf(position.x(), area);
  std::optional<SampleRef> nearest;
  double best = kInfinity;
  for (const State::Drawn& drawn : s.drawn) {
    if (drawn.values.empty()) continue;
    const std::size_t i = NearestSample(drawn.sweep->frequency_hz, hz);
    const double value = drawn.values[i];
    if (std::isnan(value)) continue;
    const double distance = std::fabs(
        s.YOf(Clamped(value, s.stand_in, s.low_value, s.high_value), area) - position.y());
    if (distance < best) {
      best = distance;
      nearest = drawn.ref;
      nearest->sample = i;
    }
  }
  return nearest;
}

// The marker follows the pointer's frequency along its own trace, to the nearest sample
// that has a value there.
void PlotView::DragMarker(std::size_t index, QPointF viewport_position) {
  State& s = *state_;
  Marker& marker = s.markers[index];
  const State::Drawn* drawn = s.DrawnOf(marker.at);
  if (!drawn || drawn->values.empty()) return;
  const QPointF position = s.chart->mapFromScene(s.view->mapToScene(viewport_position.toPoint()));
  const std::size_t sample =
      NearestSample(drawn->sweep->frequency_hz, s.HzOf(position.x(), s.chart->plotArea()));
  if (sample == marker.at.sample || std::isnan(drawn->values[sample])) return;
  MoveMarker(index, sample);
}

// The active marker to the next sample with a value, `step` 1 up or -1 down the sweep;
// false when there is no active marker on a drawn trace.
bool PlotView::StepMarker(int step) {
  State& s = *state_;
  const auto marker = std::find_if(s.markers.begin(), s.markers.end(), [&](const Marker& m) {
    return s.active_marker && m.letter == *s.active_marker;
  });
  if (marker == s.markers.end()) return false;
  const State::Drawn* drawn = s.DrawnOf(marker->at);
  if (!drawn) return false;
  const std::vector<double>& values = drawn->values;
  for (std::size_t i = marker->at.sample; step > 0 ? i + 1 < values.size() : i > 0;) {
    i = step > 0 ? i + 1 : i - 1;
    if (std::isnan(values[i])) continue;
    MoveMarker(static_cast<std::size_t>(marker - s.markers.begin()), i);
    break;
  }
  return true;
}

void PlotView::MoveMarker(std::size_t index, std::size_t sample) {
  State& s = *state_;
  Marker& marker = s.markers[index];
  marker.at.sample = sample;
  s.active_marker = marker.letter;
  ScheduleRebuild();
  emit markerMoved(marker.letter, marker.at);
}

QPointF PlotView::PositionOf(const SampleRef& at) const {
  const State& s = *state_;
  const State::Drawn* drawn = s.DrawnOf(at);
  if (!drawn || at.sample >= drawn->values.size()) return {};
  const QPointF chart_point = s.chart->mapToPosition(
      {drawn->sweep->frequency_hz[at.sample] / s.unit.hz,
       Clamped(drawn->values[at.sample], s.stand_in, s.low_value, s.high_value)},
      drawn->series);
  return s.view->mapFromScene(s.chart->mapToScene(chart_point));
}

QChartView* PlotView::chartView() const {
  return state_->view;
}

BandSummaryPanel* PlotView::summaryPanel() const {
  return state_->panel;
}

qsizetype PlotView::DrawnPoints(std::size_t trace) const {
  return trace < state_->drawn.size() ? state_->drawn[trace].series->count() : 0;
}

bool PlotView::eventFilter(QObject* watched, QEvent* event) {
  State& s = *state_;
  if (watched == s.view && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Left || key == Qt::Key_Right)
      return StepMarker(key == Qt::Key_Right ? 1 : -1);
    return false;
  }
  if (watched != s.view->viewport()) return QWidget::eventFilter(watched, event);
  const auto* mouse = static_cast<QMouseEvent*>(event);
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      if (mouse->button() != Qt::LeftButton) return false;
      for (std::size_t m = 0; m < s.markers.size(); ++m) {
        const QPointF at = PositionOf(s.markers[m].at);
        if (QLineF(at, mouse->position()).length() <= kMarkerGrabPixels) {
          s.dragged_marker = m;
          return true;
        }
      }
      s.press = mouse->position().toPoint();
      s.band_drag = s.band_button->isChecked() || (mouse->modifiers() & Qt::ShiftModifier);
      return true;
    case QEvent::MouseMove: {
      if (s.dragged_marker) {
        DragMarker(*s.dragged_marker, mouse->position());
        return true;
      }
      if (!s.press) {
        const std::optional<SampleRef> at = NearestTo(mouse->position());
        if (!at && s.last_hovered) {
          s.last_hovered.reset();
          QToolTip::hideText();
        }
        if (at && at != s.last_hovered) {
          s.last_hovered = at;
          emit hovered(*at);
          if (s.hover_text)
            QToolTip::showText(mouse->globalPosition().toPoint(), s.hover_text(*at), s.view);
        }
        return false;
      }
      const QPoint now = mouse->position().toPoint();
      if ((now - *s.press).manhattanLength() < kDragPixels && !s.rubber_band->isVisible())
        return true;
      QRect rect = QRect(*s.press, now).normalized();
      // A band spans the plot's whole height.
      const QRectF area = s.Area();
      if (s.band_drag)
        rect = QRect(QPoint(rect.left(), static_cast<int>(area.top())),
                     QPoint(rect.right(), static_cast<int>(area.bottom())));
      s.rubber_band->setGeometry(rect);
      s.rubber_band->show();
      return true;
    }
    case QEvent::MouseButtonRelease: {
      if (mouse->button() == Qt::LeftButton && s.dragged_marker) {
        s.dragged_marker.reset();
        return true;
      }
      if (mouse->button() != Qt::LeftButton || !s.press) return false;
      const QPoint start = *s.press;
      const QPoint end = mouse->position().toPoint();
      s.press.reset();
      const bool dragged = s.rubber_band->isVisible();
      s.rubber_band->hide();
      if (!dragged) {
        if (const std::optional<SampleRef> at = NearestTo(end)) emit markerPlaced(*at);
        return true;
      }
      const QPointF a = s.chart->mapFromScene(s.view->mapToScene(start));
      const QPointF b = s.chart->mapFromScene(s.view->mapToScene(end));
      const QRectF plot_area = s.chart->plotArea();
      const double hz_a = std::clamp(s.HzOf(a.x(), plot_area), s.low_hz, s.high_hz);
      const double hz_b = std::clamp(s.HzOf(b.x(), plot_area), s.low_hz, s.high_hz);
      if (s.band_drag) {
        SelectBand(std::min(hz_a, hz_b), std::max(hz_a, hz_b));
      } else if (hz_a != hz_b) {
        const double value_a = s.ValueOf(a.y(), plot_area);
        const double value_b = s.ValueOf(b.y(), plot_area);
        s.low_hz = std::min(hz_a, hz_b);
        s.high_hz = std::max(hz_a, hz_b);
        if (value_a != value_b) {
          s.low_value = std::min(value_a, value_b);
          s.high_value = std::max(value_a, value_b);
        }
        s.zoomed = true;
        Rebuild();
      }
      return true;
    }
    default:
      return false;
  }
}

}  // namespace koberlin::measurement
