#include "sweep/trace_summary.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "plot/plot_data.h"

namespace koberlin::sweep {

TraceSummary Summarise(Quantity quantity, const Sweep& sweep, std::size_t index,
                       const std::optional<bands::Limit>& passing_limit,
                       const std::atomic<bool>& cancel) {
  TraceSummary summary;
  const Trace& trace = TraceOf(quantity, sweep, index);
  const TraceReader reader(quantity, sweep, index);
  const double stand_in = ViewAxis(quantity).stand_in;
  std::optional<bands::BandFinder> finder;
  if (passing_limit) finder.emplace(*passing_limit);
  // The bands the plot shades are found on the drawn doubles; the summary beside it takes
  // the calculator's stored figures. The return loss drawn already is taken as it is: its
  // logarithms are most of the cost.
  const bool drawn_db = quantity == Quantity::kReturnLoss;
  const std::size_t count = reader.size();
  summary.blocks.reserve((count + kMergeBlock - 1) / kMergeBlock);
  std::array<double, kMergeBlock> buffer{};
  bool in_gap = false;
  for (std::size_t at = 0; at < count; at += kMergeBlock) {
    if (cancel.load(std::memory_order_relaxed)) return summary;
    const std::span<double> values(buffer.data(), std::min(kMergeBlock, count - at));
    reader.Read(at, values);
    summary.blocks.push_back(ExtremesOf(at, values));
    for (std::size_t k = 0; k < values.size(); ++k) {
      const double value = values[k];
      if (std::isnan(value) && !in_gap) summary.gaps.push_back(at + k);
      in_gap = std::isnan(value);
      if (!std::isfinite(value) || value >= stand_in) continue;
      summary.low = std::min(summary.low, value);
      summary.high = std::max(summary.high, value);
    }
    if (!finder) continue;
    for (std::size_t k = 0; k < values.size(); ++k) {
      const std::size_t i = at + k;
      const double magnitude = std::hypot(trace.re[i], trace.im[i]);
      if (std::isnan(magnitude)) continue;
      finder->Add(
          sweep.frequency_hz[i],
          drawn_db ? values[k] : plot::QuantityOfMagnitude(Quantity::kReturnLoss, magnitude),
          plot::QuantityOfMagnitude(Quantity::kVswr, magnitude));
    }
  }
  if (finder) {
    finder->Finish();
    summary.passing = finder->bands();
  }
  return summary;
}

bool GapBetween(const TraceSummary& summary, std::size_t a, std::size_t b) {
  const auto after_a = std::upper_bound(summary.gaps.begin(), summary.gaps.end(), a);
  return after_a != summary.gaps.end() && *after_a < b;
}

}  // namespace koberlin::sweep
