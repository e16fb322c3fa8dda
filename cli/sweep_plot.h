#pragma once
// A network file's samples on the run's frequency plot: one trace per port, named by the
// file's base name and the port's parameter ("ring.s2p S11"), each sample's value in the plotted
// quantity and its texts as tooltip; with a limit, the bands where each port meets it. The
// gain draws a trace per transmission instead ("ring.s2p S21").

#include <optional>
#include <vector>

#include "bands/band_finder.h"
#include "cli/options.h"
#include "cli/plot_file.h"
#include "cli/sweep_form.h"

namespace koberlin::cli {

class SweepPlot final : public SweepSink {
 public:
  // Draws the limit of --vswr-limit or --rl-limit and marks --band, as `options` give them.
  SweepPlot(PlotFile& plot, const Options& options);

  void StartFile() override;
  void Add(const SweepSample& sample) override;
  void AddTransmission(const TransmissionSample& sample) override;
  // Shades the bands of the file's ports.
  void EndFile() override;

 private:
  struct Port {
    plot::TraceId trace;
    std::optional<bands::BandFinder> bands;  // with a limit
  };

  // Hands the bands the port's finder holds to the plot.
  void PassOn(const Port& port);

  PlotFile& plot_;
  plot::PlotQuantity quantity_;
  std::optional<bands::Limit> limit_;
  std::vector<Port> ports_;  // the current file's
  // The current file's transmissions' traces, at to * ports + from, made on first use.
  std::vector<std::optional<plot::TraceId>> transmissions_;
};

}  // namespace koberlin::cli
