#include "ui/measurement/plot_traces.h"

#include <QAreaSeries>
#include <QChart>
#include <QGraphicsPathItem>
#include <QGraphicsRectItem>
#include <QLineSeries>
#include <QValueAxis>
#include <atomic>

#include "plot/ticks.h"
#include "run/trace_names.h"
#include "svg/trace_styles.h"
#include "sweep/sample_ref.h"
#include "sweep/sweep.h"
#include "sweep/sweep_record.h"
#include "sweep/trace_summary.h"
#include "sweep/view_quantity.h"
#include "ui/measurement/plot_axes.h"

namespace koberlin::measurement {
namespace {

// Past this many traces of the quantity only the first are drawn: as many as the palette
// tells apart, as in the converter's plot. More could not be told apart, and Qt Charts
// spends a theme pass and a legend entry on each series it is given: thousands of a
// many-port file's transmissions would hold the window for seconds and grow it by
// hundreds of megabytes.
const std::size_t kDrawnTraces = svg::DistinctTraceStyles();

// Fewer samples than this in all are gone over at once, on the window's thread: a pass
// this long takes a few milliseconds.
constexpr std::size_t kPassWorkerSamples = std::size_t{1} << 17;

// A trace for the pass, with the limit whose bands it is to find.
struct PassTrace {
  const sweep::Sweep* sweep;
  std::size_t index;  // among the quantity's traces of the sweep
  std::optional<bands::Limit> passing_limit;
};

// "ring.s2p S21": the legend's name of a trace, as the converter's SVG plot names it.
QString TraceName(const sweep::Sweep& sweep, const sweep::Trace& trace) {
  return QString::fromStdString(std::string(run::BaseName(sweep.file)) + " S" +
                                run::EntryIndices(sweep.reflections.size(), trace.to, trace.from));
}

// The failed samples of a drawn trace; none for a sweep without its record.
std::span<const sweep::FailedSample> FailedOf(const sweep::Sweep& sweep,
                                              const sweep::SampleRef& ref) {
  const auto of = [&](const auto& records) {
    return ref.trace < records.size()
               ? std::span<const sweep::FailedSample>(records[ref.trace].failures)
               : std::span<const sweep::FailedSample>();
  };
  return ref.transmission ? of(sweep.record.transmissions) : of(sweep.record.reflections);
}

// The legend's entry of a drawn trace: its failed samples counted in its name, as they
// have no place on the plot ("ring.s2p S11 (3 failed)"), and the first named in its
// tooltip as the converter reports it.
PlotLegend::Entry LegendEntry(const sweep::Sweep& sweep, const sweep::SampleRef& ref,
                              const sweep::Trace& trace, const QPen& pen) {
  const QString name = TraceName(sweep, trace);
  const std::span<const sweep::FailedSample> failed = FailedOf(sweep, ref);
  if (failed.empty()) return {pen, name, name};
  const QString total = QString::number(trace.re.size());
  const QString line = QString::number(failed.front().line);
  const QString error = QString::fromStdString(failed.front().error);
  const QString tip =
      failed.size() == 1
          ? QObject::tr("%1: 1 of %2 samples failed, at line %3: %4").arg(name, total, line, error)
          : QObject::tr("%1: %2 of %3 samples failed, the first at line %4: %5")
                .arg(name, QString::number(failed.size()), total, line, error);
  return {pen, QObject::tr("%1 (%2 failed)").arg(name).arg(failed.size()), tip};
}

QPen TracePen(std::size_t colour, Qt::PenStyle style) {
  return QPen(QColor(svg::TraceColour(colour)), 1.5, style);
}

}  // namespace

PlotTraces::PlotTraces(QChart& chart, const PlotAxes& axes)
    : chart_(chart),
      axes_(axes),
      lines_(new QGraphicsRectItem(&chart)),
      pass_(this, [this](Pass done) { ApplyPass(std::move(done)); }) {
  lines_->setFlag(QGraphicsItem::ItemClipsChildrenToShape);
  lines_->setPen(Qt::NoPen);
  lines_->setZValue(4.5);  // over Qt Charts' series (4)
}

PlotTraces::~PlotTraces() {
  pass_.Stop();
}

std::size_t PlotTraces::DrawnAtMost() {
  return kDrawnTraces;
}

void PlotTraces::SetSweeps(std::span<const sweep::Sweep> sweeps) {
  pass_.Stop();
  sweeps_ = sweeps;
  overlay_ = {};
}

void PlotTraces::SetOverlay(std::span<const sweep::Sweep> matched) {
  pass_.Stop();
  overlay_ = matched;
  AddOverlaySeries();
}

void PlotTraces::AddOverlaySeries() {
  std::size_t index = 0;
  for (Drawn& drawn : drawn_) {
    if (drawn.overlay) {
      chart_.removeSeries(drawn.overlay);
      delete drawn.overlay;
      delete drawn.overlay_line;
      drawn.overlay = nullptr;
      drawn.overlay_line = nullptr;
    }
    drawn.overlay_trace = nullptr;
    drawn.overlay_summary = {};
    const std::size_t colour = index++;
    if (drawn.ref.sweep >= overlay_.size()) continue;
    const sweep::Sweep& sweep = overlay_[drawn.ref.sweep];
    const std::vector<sweep::Trace>& traces =
        drawn.ref.transmission ? sweep.transmissions : sweep.reflections;
    // A trace without samples stands for one not matched.
    if (drawn.ref.trace >= traces.size() || traces[drawn.ref.trace].re.empty()) continue;
    drawn.overlay_trace = &traces[drawn.ref.trace];
    drawn.overlay = new QLineSeries;
    const QPen pen = TracePen(colour, Qt::DashLine);
    drawn.overlay->setPen(pen);
    drawn.overlay->setOpacity(0);
    drawn.overlay->setName(TraceName(*drawn.sweep, *drawn.trace) + QObject::tr(" matched"));
    drawn.overlay_line = new QGraphicsPathItem(lines_);
    drawn.overlay_line->setPen(pen);
    chart_.addSeries(drawn.overlay);
    drawn.overlay->attachAxis(axes_.x());
    drawn.overlay->attachAxis(axes_.y());
  }
}

void PlotTraces::SetQuantity(Quantity quantity) {
  pass_.Stop();
  quantity_ = quantity;
  for (QAbstractSeries* series : chart_.series()) chart_.removeSeries(series);
  for (Drawn& drawn : drawn_) {
    delete drawn.series;
    delete drawn.overlay;
    delete drawn.shading;
    delete drawn.line;
    delete drawn.overlay_line;
  }
  delete limit_line_;
  delete limit_path_;
  delete selection_;
  limit_line_ = nullptr;
  limit_path_ = nullptr;
  selection_ = nullptr;
  drawn_.clear();
  const bool transmissions = sweep::OfTransmissions(quantity);
  of_quantity_ = 0;
  for (std::size_t w = 0; w < sweeps_.size(); ++w) {
    const sweep::Sweep& sweep = sweeps_[w];
    const std::vector<sweep::Trace>& traces =
        transmissions ? sweep.transmissions : sweep.reflections;
    of_quantity_ += traces.size();
    for (std::size_t t = 0; t < traces.size() && drawn_.size() < kDrawnTraces; ++t) {
      Drawn& drawn = drawn_.emplace_back();
      drawn.ref = {w, transmissions, t, 0};
      drawn.sweep = &sweep;
      drawn.trace = &traces[t];
      drawn.series = new QLineSeries;
      drawn.series->setName(TraceName(sweep, traces[t]));
      const std::size_t colour = drawn_.size() - 1;
      const QPen pen =
          TracePen(colour, *svg::TraceDashes(colour) != '\0' ? Qt::DashDotLine : Qt::SolidLine);
      drawn.series->setPen(pen);
      drawn.series->setOpacity(0);
      drawn.line = new QGraphicsPathItem(lines_);
      drawn.line->setPen(pen);
    }
  }
  // The shading first, so that the traces are drawn over it.
  if (!transmissions) {
    for (std::size_t d = 0; d < drawn_.size(); ++d) {
      Drawn& drawn = drawn_[d];
      auto* upper = new QLineSeries;
      auto* lower = new QLineSeries;
      drawn.shading = new QAreaSeries(upper, lower);
      upper->setParent(drawn.shading);
      lower->setParent(drawn.shading);
      QColor fill(svg::TraceColour(d));
      fill.setAlphaF(0.1F);
      drawn.shading->setBrush(fill);
      drawn.shading->setPen(Qt::NoPen);
      chart_.addSeries(drawn.shading);
    }
  }
  selection_ = new QAreaSeries(new QLineSeries, new QLineSeries);
  selection_->upperSeries()->setParent(selection_);
  selection_->lowerSeries()->setParent(selection_);
  selection_->setBrush(QColor(0, 0, 0, 18));
  selection_->setPen(QPen(QColor(0x55, 0x55, 0x55), 1, Qt::DashLine));
  chart_.addSeries(selection_);
  for (Drawn& drawn : drawn_) chart_.addSeries(drawn.series);
  limit_line_ = new QLineSeries;
  const QPen limit_pen(QColor(0x33, 0x33, 0x33), 1.2, Qt::DashLine);
  limit_line_->setPen(limit_pen);
  limit_line_->setOpacity(0);
  chart_.addSeries(limit_line_);
  // Over the traces' lines, under their overlays', as the series were.
  limit_path_ = new QGraphicsPathItem(lines_);
  limit_path_->setPen(limit_pen);
  for (QAbstractSeries* series : chart_.series()) {
    series->attachAxis(axes_.x());
    series->attachAxis(axes_.y());
  }
  NameLimitLine();
  AddOverlaySeries();
}

void PlotTraces::SetLimit(std::optional<bands::Limit> limit) {
  pass_.Stop();
  limit_ = limit;
  NameLimitLine();
}

void PlotTraces::NameLimitLine() {
  if (!limit_line_) return;
  QString name;
  if (limit_ && !sweep::OfTransmissions(quantity_)) {
    name = limit_->kind == bands::Limit::Kind::kVswr
               ? QObject::tr("VSWR \u2264 %1")
                     .arg(QString::fromStdString(plot::TickText(limit_->value)))
               : QObject::tr("return loss \u2265 %1 dB")
                     .arg(QString::fromStdString(plot::TickText(limit_->value)));
  }
  limit_line_->setName(name);
  limit_line_->setVisible(!name.isEmpty());
}

std::vector<PlotLegend::Entry> PlotTraces::LegendEntries() const {
  std::vector<PlotLegend::Entry> entries;
  for (const Drawn& drawn : drawn_) {
    entries.push_back(LegendEntry(*drawn.sweep, drawn.ref, *drawn.trace, drawn.series->pen()));
  }
  for (const Drawn& drawn : drawn_) {
    if (drawn.overlay) {
      entries.push_back({drawn.overlay->pen(), drawn.overlay->name(), drawn.overlay->name()});
    }
  }
  if (limit_line_ && limit_line_->isVisible()) {
    entries.push_back({limit_line_->pen(), limit_line_->name(), limit_line_->name()});
  }
  return entries;
}

void PlotTraces::StartPass(bool fit) {
  pass_done_ = false;
  fit_when_done_ = fit;
  std::vector<PassTrace> traces;
  std::size_t samples = 0;
  for (Drawn& drawn : drawn_) {
    drawn.summary = {};
    drawn.overlay_summary = {};
    const bool shaded = limit_ && !drawn.ref.transmission;
    traces.push_back({drawn.sweep, drawn.ref.trace, shaded ? limit_ : std::nullopt});
    samples += drawn.trace->re.size();
  }
  for (const Drawn& drawn : drawn_) {
    if (!drawn.overlay_trace) continue;
    traces.push_back({&overlay_[drawn.ref.sweep], drawn.ref.trace, std::nullopt});
    samples += drawn.overlay_trace->re.size();
  }
  auto run = [quantity = quantity_, traces = std::move(traces)](const std::atomic<bool>& stop) {
    Pass pass;
    for (const PassTrace& t : traces)
      pass.summaries.push_back(
          sweep::Summarise(quantity, *t.sweep, t.index, t.passing_limit, stop));
    return pass;
  };
  if (samples < kPassWorkerSamples) {
    const std::atomic<bool> never{false};
    ApplyPass(run(never));
    return;
  }
  pass_.Start(std::move(run));
}

void PlotTraces::ApplyPass(Pass pass) {
  std::size_t next = 0;
  for (Drawn& drawn : drawn_) drawn.summary = std::move(pass.summaries[next++]);
  for (Drawn& drawn : drawn_) {
    if (drawn.overlay_trace) drawn.overlay_summary = std::move(pass.summaries[next++]);
  }
  pass_done_ = true;
  emit passDone(fit_when_done_);
}

const PlotTraces::Drawn* PlotTraces::DrawnOf(const sweep::SampleRef& at) const {
  if (!pass_done_) return nullptr;
  for (const Drawn& drawn : drawn_) {
    if (drawn.ref.sweep == at.sweep && drawn.ref.transmission == at.transmission &&
        drawn.ref.trace == at.trace)
      return &drawn;
  }
  return nullptr;
}

sweep::TraceReader PlotTraces::ReaderOf(const Drawn& drawn) const {
  return {quantity_, *drawn.sweep, drawn.ref.trace};
}

}  // namespace koberlin::measurement
