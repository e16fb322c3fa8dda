#pragma once
// What a band of a sweep comes to, as the converter's `--band F1:F2 --summary` gives it:
// per port, the samples from F1 to F2 through the band-analysis library, their return
// loss and VSWR those the calculator stores for the sample's reflection coefficient.

#include <atomic>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "bands/port_summary.h"
#include "sweep/sweep.h"

namespace koberlin::sweep {

// One summary per port of `sweep` over the frequencies from `low_hz` to `high_hz`, both
// included; empty when none of them lies there. A NaN sample counts as failed. With
// `stop`, looked at every few thousand samples: once it is set, what is returned is cut
// short, for a caller that no longer wants it.
std::vector<bands::PortSummary> SummariseBand(const Sweep& sweep, bands::Limit limit, double low_hz,
                                              double high_hz,
                                              const std::atomic<bool>* stop = nullptr);

// The reflection samples of all the sweeps from `low_hz` to `high_hz`: what summing the
// band up costs.
std::size_t BandSamples(std::span<const Sweep> sweeps, double low_hz, double high_hz);

// "2.43725 GHz": a frequency as the converter's summary writes it.
std::string HertzText(double hertz);

// The summaries as the converter's table writes them, the file named before its ports
// ("==> FILE <==") when there are several.
std::string SummaryText(bands::Limit limit, std::span<const Sweep> sweeps,
                        std::span<const std::vector<bands::PortSummary>> summaries);

// The band summed up in every sweep and written as SummaryText writes it; `stop` as
// SummariseBand's.
std::string BandSummaryText(std::span<const Sweep> sweeps, bands::Limit limit, double low_hz,
                            double high_hz, const std::atomic<bool>* stop = nullptr);

}  // namespace koberlin::sweep
