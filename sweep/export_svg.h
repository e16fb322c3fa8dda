#pragma once
// The Smith chart and the frequency plot of the open sweeps as SVG files, drawn by the
// converter's writers: the same bytes as `koberlin-cli --touchstone FILE... --smith` or
// `--plot` with the same options.

#include <span>
#include <string>

#include "plot/frequency_plot.h"
#include "run/sweep_plot.h"
#include "smith/smith_chart.h"
#include "sweep/sweep.h"

namespace koberlin::sweep {

// The reflections of every sweep, with the grid and VSWR circle of `options`. Throws
// std::runtime_error as WriteExport does.
void ExportSmithSvg(const std::string& path, std::span<const Sweep> sweeps,
                    const smith::ChartOptions& options);

// Every sweep's reflections in `quantity` (its transmissions for the gain), with the limit
// and band of `marks`. Throws std::runtime_error as WriteExport does.
void ExportPlotSvg(const std::string& path, std::span<const Sweep> sweeps, Quantity quantity,
                   plot::FrequencyScale scale, const run::PlotMarks& marks);

}  // namespace koberlin::sweep
