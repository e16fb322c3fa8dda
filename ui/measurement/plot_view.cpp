/*
 * Combines one chart and its view with the axes, traces, drawing and input parts into a single
 * widget, beside a band summary panel and a legend. Each setter hands its data to PlotTraces and
 * starts a pass over the samples. PlotTraces then emits passDone, which either fits the axes or
 * keeps their range, and then redraws through PlotDrawing. Signals from the input part are passed
 * on unchanged, except zooms, dragged bands and moved markers, which also redraw the plot.
 * Requests to redraw during one turn of the event loop go through a zero-interval single-shot
 * timer, so they become a single Rebuild.
 */
#include "ui/measurement/plot_view.h"

#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>

#include "sweep/sample_ref.h"
#include "sweep/sweep.h"
#include "sweep/trace_summary.h"
#include "ui/measurement/band_summary_panel.h"
#include "ui/measurement/plot_axes.h"
#include "ui/measurement/plot_drawing.h"
#include "ui/measurement/plot_input.h"
#include "ui/measurement/plot_legend.h"
#include "ui/measurement/plot_traces.h"

namespace koberlin::measurement {

// Each part is built from parts initialised before it: axes_ from the chart, traces_ from the
// chart and the axes, input_ from the view, chart, axes, traces and band button. The header must
// therefore keep the members in this order.
PlotView::PlotView(QWidget* parent)
    : QWidget(parent),
      chart_(new QChart),
      axes_(std::make_unique<PlotAxes>(*chart_)),
      view_(new QChartView(chart_)),
      traces_(std::make_unique<PlotTraces>(*chart_, *axes_)),
      drawing_(std::make_unique<PlotDrawing>(*chart_)),
      band_button_(new QToolButton),
      input_(std::make_unique<PlotInput>(*view_, *chart_, *axes_, *traces_, *band_button_)),
      panel_(new BandSummaryPanel),
      legend_(new PlotLegend),
      hidden_note_(new QLabel) {
  chart_->legend()->hide();  // PlotLegend instead
  view_->setRenderHint(QPainter::Antialiasing);
  view_->setRubberBand(QChartView::NoRubberBand);
  view_->setAccessibleName(tr("Frequency plot"));
  view_->setMouseTracking(true);
  view_->viewport()->setMouseTracking(true);
  view_->setFocusPolicy(Qt::StrongFocus);
  connect(input_.get(), &PlotInput::hovered, this, &PlotView::hovered);
  connect(input_.get(), &PlotInput::markerPlaced, this, &PlotView::markerPlaced);
  // Qt calls these two slots in the order they were connected, so the rebuild is queued before
  // listeners hear that the marker moved.
  connect(input_.get(), &PlotInput::markerMoved, this, &PlotView::ScheduleRebuild);
  connect(input_.get(), &PlotInput::markerMoved, this, &PlotView::markerMoved);
  connect(input_.get(), &PlotInput::bandDragged, this, &PlotView::SelectBand);
  // A zoom already changed the axes' range in the input part, so the plot is redrawn at once
  // rather than queued.
  connect(input_.get(), &PlotInput::zoomed, this, &PlotView::Rebuild);
  connect(traces_.get(), &PlotTraces::passDone, this, &PlotView::PassDone);
  connect(panel_, &BandSummaryPanel::minBandWidthChanged, this, &PlotView::MinBandWidthChanged);

  auto* reset = new QToolButton;
  reset->setText(tr("&Reset Zoom"));
  reset->setAccessibleName(tr("Reset zoom"));
  connect(reset, &QToolButton::clicked, this, &PlotView::ResetZoom);
  band_button_->setText(tr("Select &Band"));
  band_button_->setAccessibleName(tr("Select band"));
  band_button_->setCheckable(true);
  hidden_note_->setObjectName(QStringLiteral("hiddenTracesNote"));
  hidden_note_->setAccessibleName(tr("Traces shown"));
  hidden_note_->setToolTip(
      tr("The plot draws the first %1 traces in the files' order: as many as its colours and "
         "dashes tell apart")
          .arg(PlotTraces::DrawnAtMost()));
  hidden_note_->hide();
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(reset);
  buttons->addWidget(band_button_);
  buttons->addWidget(hidden_note_);
  buttons->addStretch();

  // Shown once a band is selected, so that until then the plot has the whole width.
  panel_->hide();
  legend_->setObjectName(QStringLiteral("plotLegend"));
  legend_->setAccessibleName(tr("Legend"));
  auto* chart = new QVBoxLayout;
  chart->setSpacing(0);
  chart->addWidget(view_, 1);
  chart->addWidget(legend_);
  // Two thirds of the width for the plot, whatever the summary's lines ask for.
  auto* row = new QHBoxLayout;
  row->addLayout(chart, 2);
  row->addWidget(panel_, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(buttons);
  layout->addLayout(row);

  // The drawn points depend on the plot area's width: a resize rebuilds them once the
  // layout has settled.
  rebuild_.setSingleShot(true);
  rebuild_.setInterval(0);
  connect(&rebuild_, &QTimer::timeout, this, &PlotView::Rebuild);
  connect(chart_, &QChart::plotAreaChanged, this, &PlotView::ScheduleRebuild);
  // Starts from no sweeps: the panel is cleared, the note counts zero traces and an empty pass
  // runs.
  SetSweeps({});
}

PlotView::~PlotView() {
  // Stopped first so that a worker pass cannot report to parts that are about to be destroyed.
  traces_->StopPass();
  // The chart and its view are deleted after the parts they report to.
  input_.reset();
  // Stops plotAreaChanged from reaching ScheduleRebuild while the child widgets are torn down.
  chart_->disconnect(this);
}

// Traces are replaced first, so that SetQuantity recounts the note and the legend against the new
// sweeps and starts a pass that fits the axes.
void PlotView::SetSweeps(std::span<const sweep::Sweep> sweeps) {
  traces_->SetSweeps(sweeps);
  selected_.reset();
  panel_->Clear();
  panel_->hide();
  SetQuantity(traces_->quantity());
}

void PlotView::SetOverlay(std::span<const sweep::Sweep> matched) {
  traces_->SetOverlay(matched);
  // The legend is refreshed at once; the traces follow when the pass ends.
  ShowLegend();
  // A zoom the user chose stays; otherwise the axes take in the overlay too.
  StartPass(!axes_->zoomed());
}

void PlotView::SetMarkers(std::span<const sweep::Marker> markers) {
  input_->SetMarkers(markers);
  // Markers are drawn on the next rebuild, which also merges several marker changes into one
  // drawing.
  ScheduleRebuild();
}

void PlotView::SetActiveMarker(char letter) {
  input_->SetActiveMarker(letter);
}

Quantity PlotView::quantity() const {
  return traces_->quantity();
}

void PlotView::SetQuantity(Quantity quantity) {
  traces_->SetQuantity(quantity);
  const std::size_t drawn = traces_->drawn().size();
  // For example, 14 drawn of 9900 of this quantity gives "14 of 9900 traces shown" and shows the
  // note; 3 of 3 hides it.
  hidden_note_->setText(tr("%1 of %2 traces shown").arg(drawn).arg(traces_->OfQuantity()));
  hidden_note_->setVisible(drawn < traces_->OfQuantity());
  ShowLegend();
  StartPass(true);
}

void PlotView::SetLimit(std::optional<bands::Limit> limit) {
  // The shaded bands are those the summary panel keeps.
  if (limit) limit->min_width_hz = panel_->MinBandWidth();
  traces_->SetLimit(limit);
  ShowLegend();
  StartPass(true);
}

void PlotView::MinBandWidthChanged() {
  // Only a limit that is set is updated; without one there is no shading to redo.
  if (std::optional<bands::Limit> limit = traces_->limit()) {
    limit->min_width_hz = panel_->MinBandWidth();
    traces_->SetLimit(limit);
    StartPass(false);  // a zoom stays
  }
  if (selected_) {
    // The panel is recomputed with the new width, using the VSWR 2 fallback when no limit is
    // drawn.
    panel_->Show(traces_->sweeps(), SummaryLimit(), selected_->low_hz, selected_->high_hz);
  }
}

bands::Limit PlotView::SummaryLimit() const {
  // The converter's default limit when none is set.
  return traces_->limit().value_or(bands::Limit{bands::Limit::Kind::kVswr, 2});
}

void PlotView::ShowLegend() {
  legend_->SetEntries(traces_->LegendEntries());
}

void PlotView::StartPass(bool fit) {
  traces_->StartPass(fit);
}

void PlotView::PassDone(bool fit) {
  // FitAxes already ends in Rebuild, so each branch redraws exactly once before tracesShown, which
  // the screenshot tool waits on.
  if (fit) {
    FitAxes();
  } else {
    Rebuild();
  }
  emit tracesShown();
}

bool PlotView::TracesPending() const {
  // True while a pass is still running.
  return !traces_->PassDone();
}

void PlotView::SetHoverText(std::function<QString(const sweep::SampleRef&)> text) {
  input_->SetHoverText(std::move(text));
}

void PlotView::SetBandMode(bool on) {
  band_button_->setChecked(on);
}

void PlotView::SelectBand(double low_hz, double high_hz) {
  // Bounds are put in order, so SelectBand(5e9, 2e9) stores {2e9, 5e9}.
  selected_ = bands::Band{std::min(low_hz, high_hz), std::max(low_hz, high_hz)};
  panel_->Show(traces_->sweeps(), SummaryLimit(), selected_->low_hz, selected_->high_hz);
  panel_->show();
  // Queued so that the selection's shading is drawn with the next rebuild.
  ScheduleRebuild();
  emit bandSelected(selected_->low_hz, selected_->high_hz);
}

void PlotView::ResetZoom() {
  traces_->FitWhenDone();  // when a pass is still running
  // Fits now from the summaries the traces already have.
  FitAxes();
}

void PlotView::FitAxes() {
  // Two summaries per drawn trace, its own and its overlay's. The pointers reach into
  // traces_->drawn() and are used only within this call.
  std::vector<const sweep::TraceSummary*> summaries;
  for (const PlotTraces::Drawn& drawn : traces_->drawn()) {
    summaries.push_back(&drawn.summary);
    summaries.push_back(&drawn.overlay_summary);
  }
  axes_->Fit(traces_->sweeps(), traces_->quantity(), summaries, traces_->limit());
  Rebuild();
}

void PlotView::Rebuild() {
  axes_->Show();
  // The device pixel ratio lets the drawing count pixel columns in device pixels.
  drawing_->Draw(*axes_, *traces_, input_->markers(), selected_, view_->devicePixelRatioF());
}

void PlotView::ScheduleRebuild() {
  // Restarting the timer while it is still pending only delays its single timeout, so many
  // requests collapse into one Rebuild.
  rebuild_.start();
}

QPointF PlotView::PositionOf(const sweep::SampleRef& at) {
  // Blocks until the pass ends, so the position is that of the traces as drawn.
  traces_->FinishPass();
  return input_->PositionOf(at);
}

QChartView* PlotView::chartView() const {
  return view_;
}

BandSummaryPanel* PlotView::summaryPanel() const {
  return panel_;
}

PlotLegend* PlotView::legend() const {
  return legend_;
}

qsizetype PlotView::DrawnPoints(std::size_t trace) const {
  // Indices past the drawn traces, such as traces beyond DrawnAtMost, give 0 rather than failing.
  return trace < traces_->drawn().size() ? traces_->drawn()[trace].series->count() : 0;
}

}  // namespace koberlin::measurement
