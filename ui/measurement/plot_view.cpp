#include "ui/measurement/plot_view.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "plot/plot_data.h"
#include "plot/ticks.h"
#include "run/trace_names.h"
#include "smith/palette.h"
#include "ui/measurement/plot_view_state.h"

namespace koberlin::measurement {

using sweep::AxisTitle;
using sweep::FailedSample;
using sweep::OfTransmissions;
using sweep::PlotQuantityOf;
using sweep::Summarise;
using sweep::Trace;
using sweep::TraceSummary;

namespace {

// Past this many traces of the quantity only the first are drawn: as many as the palette
// tells apart, as in the converter's plot. More could not be told apart, and Qt Charts
// spends a theme pass and a legend entry on each series it is given: thousands of a
// many-port file's transmissions would hold the window for seconds and grow it by
// hundreds of megabytes.
const std::size_t kDrawnTraces = smith::DistinctTraceStyles();

// Fewer samples than this in all are gone over at once, on the window's thread: a pass
// this long takes a few milliseconds.
constexpr std::size_t kWorkerSamples = std::size_t{1} << 17;

// A trace for the pass, with the limit whose bands it is to find.
struct PassTrace {
  const Sweep* sweep;
  const Trace* trace;
  std::optional<bands::Limit> passing_limit;
};

// The unit for frequencies up to `high_hz`.
FrequencyUnit UnitFor(double high_hz) {
  if (high_hz >= 1e9) return {1e9, "GHz"};
  if (high_hz >= 1e6) return {1e6, "MHz"};
  if (high_hz >= 1e3) return {1e3, "kHz"};
  return {1, "Hz"};
}

// "ring.s2p S21": the legend's name of a trace, as the converter's SVG plot names it.
QString TraceName(const Sweep& sweep, const Trace& trace) {
  return QString::fromStdString(std::string(run::BaseName(sweep.file)) + " S" +
                                run::EntryIndices(sweep.reflections.size(), trace.to, trace.from));
}

// The failed samples of a drawn trace; none for a sweep without its record.
std::span<const FailedSample> FailedOf(const Sweep& sweep, const SampleRef& ref) {
  const auto of = [&](const auto& records) {
    return ref.trace < records.size() ? std::span<const FailedSample>(records[ref.trace].failures)
                                      : std::span<const FailedSample>();
  };
  return ref.transmission ? of(sweep.record.transmissions) : of(sweep.record.reflections);
}

// The legend's entry of a drawn trace: its failed samples counted in its name, as they
// have no place on the plot ("ring.s2p S11 (3 failed)"), and the first named in its
// tooltip as the converter reports it.
PlotLegend::Entry LegendEntry(const Sweep& sweep, const SampleRef& ref, const Trace& trace,
                              const QPen& pen) {
  const QString name = TraceName(sweep, trace);
  const std::span<const FailedSample> failed = FailedOf(sweep, ref);
  if (failed.empty()) return {pen, name, name};
  const QString total = QString::number(trace.re.size());
  const QString line = QString::number(failed.front().line);
  const QString error = QString::fromStdString(failed.front().error);
  const QString tip =
      failed.size() == 1
          ? PlotView::tr("%1: 1 of %2 samples failed, at line %3: %4").arg(name, total, line, error)
          : PlotView::tr("%1: %2 of %3 samples failed, the first at line %4: %5")
                .arg(name, QString::number(failed.size()), total, line, error);
  return {pen, PlotView::tr("%1 (%2 failed)").arg(name).arg(failed.size()), tip};
}

QPen TracePen(std::size_t colour, Qt::PenStyle style) {
  return QPen(QColor(smith::TraceColour(colour)), 1.5, style);
}

}  // namespace

double LimitMagnitude(const bands::Limit& limit) {
  if (limit.kind == bands::Limit::Kind::kVswr) return (limit.value - 1) / (limit.value + 1);
  return std::pow(10.0, -limit.value / 20);
}

PlotView::PlotView(QWidget* parent) : QWidget(parent), state_(std::make_unique<State>(this)) {
  State& s = *state_;
  s.chart = new QChart;
  s.chart->legend()->hide();  // PlotLegend instead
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
  s.lines = new QGraphicsRectItem(s.chart);
  s.lines->setFlag(QGraphicsItem::ItemClipsChildrenToShape);
  s.lines->setPen(Qt::NoPen);
  s.lines->setZValue(4.5);  // over Qt Charts' series (4)

  auto* reset = new QToolButton;
  reset->setText(tr("&Reset Zoom"));
  reset->setAccessibleName(tr("Reset zoom"));
  connect(reset, &QToolButton::clicked, this, &PlotView::ResetZoom);
  s.band_button = new QToolButton;
  s.band_button->setText(tr("Select &Band"));
  s.band_button->setAccessibleName(tr("Select band"));
  s.band_button->setCheckable(true);
  s.hidden_note = new QLabel;
  s.hidden_note->setObjectName(QStringLiteral("hiddenTracesNote"));
  s.hidden_note->setAccessibleName(tr("Traces shown"));
  s.hidden_note->setToolTip(
      tr("The plot draws the first %1 traces in the files' order: as many as its colours and "
         "dashes tell apart")
          .arg(kDrawnTraces));
  s.hidden_note->hide();
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(reset);
  buttons->addWidget(s.band_button);
  buttons->addWidget(s.hidden_note);
  buttons->addStretch();

  // Shown once a band is selected, so that until then the plot has the whole width.
  s.panel = new BandSummaryPanel;
  s.panel->hide();
  s.legend = new PlotLegend;
  s.legend->setObjectName(QStringLiteral("plotLegend"));
  s.legend->setAccessibleName(tr("Legend"));
  auto* chart = new QVBoxLayout;
  chart->setSpacing(0);
  chart->addWidget(s.view, 1);
  chart->addWidget(s.legend);
  // Two thirds of the width for the plot, whatever the summary's lines ask for.
  auto* row = new QHBoxLayout;
  row->addLayout(chart, 2);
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
  state_->pass.Stop();
  // The chart and its view are deleted after the state they report to.
  state_->view->viewport()->removeEventFilter(this);
  state_->view->removeEventFilter(this);
  state_->chart->disconnect(this);
}

void PlotView::SetSweeps(std::span<const Sweep> sweeps) {
  State& s = *state_;
  state_->pass.Stop();
  s.sweeps = sweeps;
  s.overlay = {};
  s.selected.reset();
  s.panel->Clear();
  s.panel->hide();
  SetQuantity(s.quantity);
}

void PlotView::SetOverlay(std::span<const Sweep> matched) {
  State& s = *state_;
  state_->pass.Stop();
  s.overlay = matched;
  AddOverlaySeries();
  ShowLegend();
  // A zoom the user chose stays; otherwise the axes take in the overlay too.
  StartPass(!s.zoomed);
}

void PlotView::AddOverlaySeries() {
  State& s = *state_;
  std::size_t index = 0;
  for (State::Drawn& drawn : s.drawn) {
    if (drawn.overlay) {
      s.chart->removeSeries(drawn.overlay);
      delete drawn.overlay;
      delete drawn.overlay_line;
      drawn.overlay = nullptr;
      drawn.overlay_line = nullptr;
    }
    drawn.overlay_trace = nullptr;
    drawn.overlay_summary = {};
    const std::size_t colour = index++;
    if (drawn.ref.sweep >= s.overlay.size()) continue;
    const Sweep& sweep = s.overlay[drawn.ref.sweep];
    const std::vector<Trace>& traces =
        drawn.ref.transmission ? sweep.transmissions : sweep.reflections;
    // A trace without samples stands for one not matched.
    if (drawn.ref.trace >= traces.size() || traces[drawn.ref.trace].re.empty()) continue;
    drawn.overlay_trace = &traces[drawn.ref.trace];
    drawn.overlay = new QLineSeries;
    const QPen pen = TracePen(colour, Qt::DashLine);
    drawn.overlay->setPen(pen);
    drawn.overlay->setOpacity(0);
    drawn.overlay->setName(TraceName(*drawn.sweep, *drawn.trace) + tr(" matched"));
    drawn.overlay_line = new QGraphicsPathItem(s.lines);
    drawn.overlay_line->setPen(pen);
    s.chart->addSeries(drawn.overlay);
    drawn.overlay->attachAxis(s.x_axis);
    drawn.overlay->attachAxis(s.y_axis);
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
  state_->pass.Stop();
  s.quantity = quantity;
  for (QAbstractSeries* series : s.chart->series()) s.chart->removeSeries(series);
  for (State::Drawn& drawn : s.drawn) {
    delete drawn.series;
    delete drawn.overlay;
    delete drawn.shading;
    delete drawn.line;
    delete drawn.overlay_line;
  }
  delete s.limit_line;
  delete s.limit_path;
  delete s.selection;
  s.limit_line = nullptr;
  s.limit_path = nullptr;
  s.selection = nullptr;
  s.drawn.clear();
  const bool transmissions = OfTransmissions(quantity);
  std::size_t traces_of_quantity = 0;
  for (std::size_t w = 0; w < s.sweeps.size(); ++w) {
    const Sweep& sweep = s.sweeps[w];
    const std::vector<Trace>& traces = transmissions ? sweep.transmissions : sweep.reflections;
    traces_of_quantity += traces.size();
    for (std::size_t t = 0; t < traces.size() && s.drawn.size() < kDrawnTraces; ++t) {
      State::Drawn& drawn = s.drawn.emplace_back();
      drawn.ref = {w, transmissions, t, 0};
      drawn.sweep = &sweep;
      drawn.trace = &traces[t];
      drawn.series = new QLineSeries;
      drawn.series->setName(TraceName(sweep, traces[t]));
      const std::size_t colour = s.drawn.size() - 1;
      const QPen pen =
          TracePen(colour, *smith::TraceDashes(colour) != '\0' ? Qt::DashDotLine : Qt::SolidLine);
      drawn.series->setPen(pen);
      drawn.series->setOpacity(0);
      drawn.line = new QGraphicsPathItem(s.lines);
      drawn.line->setPen(pen);
    }
  }
  s.hidden_note->setText(tr("%1 of %2 traces shown").arg(s.drawn.size()).arg(traces_of_quantity));
  s.hidden_note->setVisible(s.drawn.size() < traces_of_quantity);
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
  const QPen limit_pen(QColor(0x33, 0x33, 0x33), 1.2, Qt::DashLine);
  s.limit_line->setPen(limit_pen);
  s.limit_line->setOpacity(0);
  s.chart->addSeries(s.limit_line);
  // Over the traces' lines, under their overlays', as the series were.
  s.limit_path = new QGraphicsPathItem(s.lines);
  s.limit_path->setPen(limit_pen);
  for (QAbstractSeries* series : s.chart->series()) {
    series->attachAxis(s.x_axis);
    series->attachAxis(s.y_axis);
  }
  NameLimitLine();
  AddOverlaySeries();
  ShowLegend();
  StartPass(true);
}

void PlotView::SetLimit(std::optional<bands::Limit> limit) {
  state_->pass.Stop();
  state_->limit = limit;
  NameLimitLine();
  ShowLegend();
  StartPass(true);
}

void PlotView::NameLimitLine() {
  State& s = *state_;
  const std::optional<bands::Limit>& limit = s.limit;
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
  }
}

// The traces, then their matched overlays, then the limit, as they are drawn.
void PlotView::ShowLegend() {
  State& s = *state_;
  std::vector<PlotLegend::Entry> entries;
  for (const State::Drawn& drawn : s.drawn) {
    entries.push_back(LegendEntry(*drawn.sweep, drawn.ref, *drawn.trace, drawn.series->pen()));
  }
  for (const State::Drawn& drawn : s.drawn) {
    if (drawn.overlay) {
      entries.push_back({drawn.overlay->pen(), drawn.overlay->name(), drawn.overlay->name()});
    }
  }
  if (s.limit_line && s.limit_line->isVisible()) {
    entries.push_back({s.limit_line->pen(), s.limit_line->name(), s.limit_line->name()});
  }
  s.legend->SetEntries(std::move(entries));
}

// Every drawn trace's samples gone over for its summary: at once when they are few, else
// on a worker, the traces drawn when it is done. `fit`: the axes fitted to the result.
void PlotView::StartPass(bool fit) {
  State& s = *state_;
  s.pass_done = false;
  s.fit_when_done = fit;
  std::vector<PassTrace> traces;
  std::size_t samples = 0;
  for (State::Drawn& drawn : s.drawn) {
    drawn.summary = {};
    drawn.overlay_summary = {};
    const bool shaded = s.limit && !drawn.ref.transmission;
    traces.push_back({drawn.sweep, drawn.trace, shaded ? s.limit : std::nullopt});
    samples += drawn.trace->re.size();
  }
  for (const State::Drawn& drawn : s.drawn) {
    if (!drawn.overlay_trace) continue;
    traces.push_back({&s.overlay[drawn.ref.sweep], drawn.overlay_trace, std::nullopt});
    samples += drawn.overlay_trace->re.size();
  }
  auto run = [quantity = s.quantity, traces = std::move(traces)](const std::atomic<bool>& stop) {
    Pass pass;
    for (const PassTrace& t : traces)
      pass.summaries.push_back(Summarise(quantity, *t.sweep, *t.trace, t.passing_limit, stop));
    return pass;
  };
  if (samples < kWorkerSamples) {
    const std::atomic<bool> never{false};
    ApplyPass(run(never));
    return;
  }
  s.pass.Start(std::move(run));
}

void PlotView::ApplyPass(Pass pass) {
  State& s = *state_;
  std::size_t next = 0;
  for (State::Drawn& drawn : s.drawn) drawn.summary = std::move(pass.summaries[next++]);
  for (State::Drawn& drawn : s.drawn) {
    if (drawn.overlay_trace) drawn.overlay_summary = std::move(pass.summaries[next++]);
  }
  s.pass_done = true;
  if (s.fit_when_done) {
    FitAxes();
  } else {
    Rebuild();
  }
  emit tracesShown();
}

bool PlotView::TracesPending() const {
  return !state_->pass_done;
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
  state_->fit_when_done = true;  // when a pass is still running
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
    for (const TraceSummary* summary : {&drawn.summary, &drawn.overlay_summary}) {
      if (summary->low > summary->high) continue;
      low = std::min(low, summary->low);
      high = std::max(high, summary->high);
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

QPointF PlotView::PositionOf(const SampleRef& at) {
  state_->pass.Finish();
  const State& s = *state_;
  const State::Drawn* drawn = s.DrawnOf(at);
  if (!drawn || at.sample >= drawn->trace->re.size()) return {};
  const QPointF chart_point = s.chart->mapToPosition(
      {drawn->sweep->frequency_hz[at.sample] / s.unit.hz,
       Clamped(s.ReaderOf(*drawn).At(at.sample), s.stand_in, s.low_value, s.high_value)},
      drawn->series);
  return s.view->mapFromScene(s.chart->mapToScene(chart_point));
}

QChartView* PlotView::chartView() const {
  return state_->view;
}

BandSummaryPanel* PlotView::summaryPanel() const {
  return state_->panel;
}

PlotLegend* PlotView::legend() const {
  return state_->legend;
}

qsizetype PlotView::DrawnPoints(std::size_t trace) const {
  return trace < state_->drawn.size() ? state_->drawn[trace].series->count() : 0;
}

}  // namespace koberlin::measurement
