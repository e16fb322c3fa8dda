/*
 * Draws the Smith chart or the frequency plot of the open sweeps as SVG through WriteExport.
 * Samples are fed into the converter's chart and plot sinks, and the drawing is written only once
 * every sweep has been fed.
 */
#include "sweep/export_svg.h"

#include <ostream>

#include "run/sweep_traces.h"
#include "sweep/export_feed.h"
#include "sweep/export_file.h"

namespace koberlin::sweep {

void ExportSmithSvg(const std::string& path, std::span<const Sweep> sweeps,
                    const smith::ChartOptions& options) {
  WriteExport(path, sweeps, [&](std::ostream& out) {
    smith::SmithChart chart(run::kSweepChartZ0, options);
    run::SweepTraces traces(chart);
    FeedSweeps(sweeps, traces, false);
    chart.Write(out);
  });
}

void ExportPlotSvg(const std::string& path, std::span<const Sweep> sweeps, Quantity quantity,
                   plot::FrequencyScale scale, const run::PlotMarks& marks) {
  WriteExport(path, sweeps, [&](std::ostream& out) {
    plot::FrequencyPlot plot(quantity, scale);
    run::SweepPlot samples(plot, quantity, marks);
    // Transmissions are fed only for the gain plot; the other quantities come from reflections.
    FeedSweeps(sweeps, samples, quantity == Quantity::kGain);
    plot.Write(out);
  });
}

}  // namespace koberlin::sweep
