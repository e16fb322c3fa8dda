#pragma once
// A network file's samples on a frequency plot: one trace per port, named by the file's
// base name and the port's parameter ("ring.s2p S11"), each sample's value in the plotted
// quantity and its texts as tooltip; with a limit, the bands where each port meets it. The
// gain draws a trace per transmission instead ("ring.s2p S21").

#include <optional>
#include <vector>

#include "bands/band_finder.h"
#include "plot/frequency_plot.h"
#include "run/sweep_sample.h"

namespace koberlin::run {

// What the plot shows beside the traces.
struct PlotMarks {
  std::optional<bands::Limit> limit;        // drawn, with the bands that meet it
  std::optional<plot::FrequencyBand> band;  // marked
};

class SweepPlot final : public SweepSink {
 public:
  SweepPlot(plot::FrequencyPlot& plot, Quantity quantity, const PlotMarks& marks);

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

  // Hands the bands the port's finder has settled to the plot.
  void PassOn(Port& port);

  plot::FrequencyPlot& plot_;
  Quantity quantity_;
  std::optional<bands::Limit> limit_;
  std::vector<Port> ports_;  // the current file's
  // The current file's transmissions' traces, at to * ports + from, made on first use.
  std::vector<std::optional<plot::TraceId>> transmissions_;
};

}  // namespace koberlin::run
