#include "ui/measurement/sample_index.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace koberlin::measurement {
namespace {

// Cells per side over Γ from -1 to 1: a cell is about a pixel of a chart 500 pixels
// across, so a hover's reach reads a few cells at most zoom levels.
constexpr int kCellsPerSide = 512;
constexpr double kCellsPerUnit = kCellsPerSide / 2.0;

int CellCoordinate(double v) {
  return std::clamp(static_cast<int>(std::floor((v + 1) * kCellsPerUnit)), 0, kCellsPerSide - 1);
}

}  // namespace

SampleIndex::SampleIndex(std::span<const Sweep> sweeps)
    : sweeps_(sweeps), traces_(ChartTraces(sweeps)) {
  // A counting sort by cell: count, turn the counts into starts, then place; the entries of
  // a cell keep the order of the traces and samples.
  std::vector<std::uint32_t> count(kCellsPerSide * kCellsPerSide + 1, 0);
  for (std::size_t t = 0; t < traces_.size(); ++t) {
    const Trace& trace = sweeps_[traces_[t].sweep].reflections[traces_[t].trace];
    for (std::size_t i = 0; i < trace.re.size(); ++i) {
      if (const auto cell = CellOf(t, i)) ++count[*cell + 1];
    }
  }
  for (std::size_t c = 1; c < count.size(); ++c) count[c] += count[c - 1];
  cell_start_ = count;
  entries_.resize(count.back());
  for (std::size_t t = 0; t < traces_.size(); ++t) {
    const Trace& trace = sweeps_[traces_[t].sweep].reflections[traces_[t].trace];
    for (std::size_t i = 0; i < trace.re.size(); ++i) {
      if (const auto cell = CellOf(t, i)) {
        entries_[count[*cell]++] = {static_cast<std::uint32_t>(t), static_cast<std::uint32_t>(i)};
      }
    }
  }
}

std::optional<smith::GammaPoint> SampleIndex::Position(const SampleRef& sample) const {
  if (sample.transmission || sample.sweep >= sweeps_.size()) return std::nullopt;
  const Sweep& sweep = sweeps_[sample.sweep];
  if (sample.trace >= sweep.reflections.size()) return std::nullopt;
  const Trace& trace = sweep.reflections[sample.trace];
  if (sample.sample >= trace.re.size()) return std::nullopt;
  const double re = trace.re[sample.sample];
  const double im = trace.im[sample.sample];
  if (!std::isfinite(re) || !std::isfinite(im)) return std::nullopt;
  return smith::PlaceOnDisc(re, im).at;
}

std::optional<std::size_t> SampleIndex::CellOf(std::size_t trace, std::size_t sample) const {
  const auto at = Position({traces_[trace].sweep, false, traces_[trace].trace, sample});
  if (!at) return std::nullopt;
  return static_cast<std::size_t>(CellCoordinate(at->im)) * kCellsPerSide +
         static_cast<std::size_t>(CellCoordinate(at->re));
}

std::optional<SampleRef> SampleIndex::Nearest(smith::GammaPoint at, double reach,
                                              std::optional<std::size_t> only_trace) const {
  if (entries_.empty() || !(reach >= 0) || !std::isfinite(at.re) || !std::isfinite(at.im)) {
    return std::nullopt;
  }
  // The disc ends at |Γ| = 1: a reach past the grid's edge reads only its edge cells.
  const int x0 = CellCoordinate(at.re - reach);
  const int x1 = CellCoordinate(at.re + reach);
  const int y0 = CellCoordinate(at.im - reach);
  const int y1 = CellCoordinate(at.im + reach);
  double best = reach * reach;
  std::optional<Entry> found;
  const auto before = [](Entry a, Entry b) {
    return a.trace != b.trace ? a.trace < b.trace : a.sample < b.sample;
  };
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const auto cell = static_cast<std::size_t>(y * kCellsPerSide + x);
      for (std::uint32_t e = cell_start_[cell]; e < cell_start_[cell + 1]; ++e) {
        const Entry entry = entries_[e];
        if (only_trace && entry.trace != *only_trace) continue;
        const ChartTrace& trace = traces_[entry.trace];
        const smith::GammaPoint p = *Position({trace.sweep, false, trace.trace, entry.sample});
        const double d = (p.re - at.re) * (p.re - at.re) + (p.im - at.im) * (p.im - at.im);
        if (d < best || (d == best && (!found || before(entry, *found)))) {
          best = d;
          found = entry;
        }
      }
    }
  }
  if (!found) return std::nullopt;
  return SampleRef{traces_[found->trace].sweep, false, traces_[found->trace].trace, found->sample};
}

}  // namespace koberlin::measurement
