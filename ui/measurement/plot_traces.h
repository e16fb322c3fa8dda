#pragma once
// The frequency plot's traces as Qt Charts holds them: which of the quantity's traces are
// drawn (the first, as many as the palette tells apart), each one's series, line, matched
// overlay and shading of the bands that meet the limit, with the limit line and the band
// selection; their legend entries; and the pass over their samples that leaves each a
// summary (trace_summary.h), on a worker thread when the samples are many.

#include <QObject>
#include <QString>
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "bands/band_finder.h"
#include "sweep/sample_ref.h"
#include "sweep/sweep.h"
#include "sweep/trace_summary.h"
#include "sweep/view_quantity.h"
#include "ui/measurement/background_job.h"
#include "ui/measurement/plot_legend.h"

class QAreaSeries;
class QChart;
class QGraphicsPathItem;
class QGraphicsRectItem;
class QLineSeries;

namespace koberlin::measurement {

class PlotAxes;

class PlotTraces : public QObject {
  Q_OBJECT

 public:
  // Qt Charts joins every point of a series: each series holds the points drawn, its pen
  // and its name, but is not painted; its line, a path broken where samples have no
  // value, is.
  struct Drawn {
    sweep::SampleRef ref;  // its sample unused
    const sweep::Sweep* sweep;
    const sweep::Trace* trace;
    QLineSeries* series;
    QGraphicsPathItem* line;
    const sweep::Trace* overlay_trace = nullptr;  // of overlay[ref.sweep]
    QLineSeries* overlay = nullptr;
    QGraphicsPathItem* overlay_line = nullptr;
    QAreaSeries* shading = nullptr;
    // Empty until the pass over the samples is done; `passing` where it meets the limit.
    sweep::TraceSummary summary;
    sweep::TraceSummary overlay_summary;
  };

  // Adds the series to `chart`, on `axes`.
  PlotTraces(QChart& chart, const PlotAxes& axes);
  ~PlotTraces() override;

  // Each of these stops the pass under way; the caller starts the next.
  // The sweeps, kept as a span, with no overlay; the series follow at SetQuantity.
  void SetSweeps(std::span<const sweep::Sweep> sweeps);
  // Matched sweeps of the same files, ports and frequencies, kept as the sweeps are.
  void SetOverlay(std::span<const sweep::Sweep> matched);
  // The series made afresh for the quantity's traces.
  void SetQuantity(Quantity quantity);
  void SetLimit(std::optional<bands::Limit> limit);

  std::span<const sweep::Sweep> sweeps() const { return sweeps_; }
  std::span<const sweep::Sweep> overlay() const { return overlay_; }
  Quantity quantity() const { return quantity_; }
  const std::optional<bands::Limit>& limit() const { return limit_; }
  // Past this many traces of the quantity only the first are drawn.
  static std::size_t DrawnAtMost();
  // The first of the quantity's traces, in the sweeps' order, and how many it has.
  const std::vector<Drawn>& drawn() const { return drawn_; }
  std::size_t OfQuantity() const { return of_quantity_; }
  // The traces, then their matched overlays, then the limit, as they are drawn.
  std::vector<PlotLegend::Entry> LegendEntries() const;

  // Every drawn trace's samples gone over for its summary: at once when they are few,
  // else on a worker. `fit`: the axes are to be fitted to the result.
  void StartPass(bool fit);
  void StopPass() { pass_.Stop(); }
  // The pass under way waited for and taken now.
  void FinishPass() { pass_.Finish(); }
  bool PassDone() const { return pass_done_; }
  // The axes fitted when the pass under way is done, whatever it was started with.
  void FitWhenDone() { fit_when_done_ = true; }
  // The drawn trace a sample belongs to, if it is drawn and the pass is done.
  const Drawn* DrawnOf(const sweep::SampleRef& at) const;
  sweep::TraceReader ReaderOf(const Drawn& drawn) const;

  // The plot area, which clips the traces' lines.
  QGraphicsRectItem& lines() const { return *lines_; }
  QLineSeries* limit_line() const { return limit_line_; }
  QGraphicsPathItem* limit_path() const { return limit_path_; }
  QAreaSeries* selection() const { return selection_; }

 signals:
  // The pass is done and its summaries taken; `fit` as StartPass or FitWhenDone asked.
  void passDone(bool fit);

 private:
  // Of every drawn trace, in their order, then of the overlays'.
  struct Pass {
    std::vector<sweep::TraceSummary> summaries;
  };
  void NameLimitLine();
  void AddOverlaySeries();
  void ApplyPass(Pass pass);

  QChart& chart_;
  const PlotAxes& axes_;
  QGraphicsRectItem* lines_;
  std::span<const sweep::Sweep> sweeps_;
  std::span<const sweep::Sweep> overlay_;
  Quantity quantity_ = Quantity::kReturnLoss;
  std::optional<bands::Limit> limit_;
  std::vector<Drawn> drawn_;
  std::size_t of_quantity_ = 0;
  QLineSeries* limit_line_ = nullptr;
  QGraphicsPathItem* limit_path_ = nullptr;
  QAreaSeries* selection_ = nullptr;
  // The drawn traces are shown once the current pass is done; a newer pass supersedes it
  // (the older stopped and its result dropped).
  bool pass_done_ = false;
  bool fit_when_done_ = true;  // else the zoom stays
  BackgroundJob<Pass> pass_;   // on a worker, its result not yet taken
};

}  // namespace koberlin::measurement
