#include "sweep/sample_index.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace koberlin::sweep {
namespace {

// Samples per block and blocks per group: a look-up of a million-sample trace checks
// about 250 group boxes, then the blocks of the few groups within reach.
constexpr std::size_t kBlockSamples = 64;

constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr SampleIndex::Box kEmpty{kInfinity, kInfinity, -kInfinity, -kInfinity};

float Below(double v) {
  const auto f = static_cast<float>(v);
  return f > v ? std::nextafter(f, -kInfinity) : f;
}

float Above(double v) {
  const auto f = static_cast<float>(v);
  return f < v ? std::nextafter(f, kInfinity) : f;
}

std::optional<smith::GammaPoint> Placed(const Trace& trace, std::size_t i) {
  const double re = trace.re[i];
  const double im = trace.im[i];
  // Well inside the rim a sample is drawn where it is, and a failed one fails this test:
  // the millions of samples an index is built of and a look-up scans pass without a call.
  if (re * re + im * im < 0.98) return smith::GammaPoint{re, im};
  if (!std::isfinite(re) || !std::isfinite(im)) return std::nullopt;
  return smith::PlaceOnDisc(re, im).at;
}

// The box of samples [first, last) of `trace`: their extent found in double, then
// rounded outwards once.
SampleIndex::Box BlockBox(const Trace& trace, std::size_t first, std::size_t last) {
  constexpr double kHuge = std::numeric_limits<double>::infinity();
  double left = kHuge;
  double bottom = kHuge;
  double right = -kHuge;
  double top = -kHuge;
  for (std::size_t i = first; i < last; ++i) {
    const auto placed = Placed(trace, i);
    if (!placed) continue;
    const smith::GammaPoint p = *placed;
    left = std::min(left, p.re);
    right = std::max(right, p.re);
    bottom = std::min(bottom, p.im);
    top = std::max(top, p.im);
  }
  if (left > right) return kEmpty;
  return {Below(left), Below(bottom), Above(right), Above(top)};
}

void Include(SampleIndex::Box& box, const SampleIndex::Box& inner) {
  box.left = std::min(box.left, inner.left);
  box.right = std::max(box.right, inner.right);
  box.bottom = std::min(box.bottom, inner.bottom);
  box.top = std::max(box.top, inner.top);
}

double Gap(double v, float low, float high) {
  if (v < low) return low - v;
  if (v > high) return v - high;
  return 0;
}

// No sample in `box` is nearer `at` than this, in the very arithmetic of the distance
// below: a rounded difference never shrinks as its operand moves away, so the box's side
// nearer `at` gives the least of its samples' distances.
double LeastDistance(const SampleIndex::Box& box, smith::GammaPoint at) {
  const double x = Gap(at.re, box.left, box.right);
  const double y = Gap(at.im, box.bottom, box.top);
  return x * x + y * y;
}

}  // namespace

SampleIndex::SampleIndex(std::span<const Sweep> sweeps)
    : sweeps_(sweeps), traces_(ChartTraces(sweeps)) {
  boxes_.reserve(traces_.size());
  for (const ChartTrace& where : traces_) {
    const Trace& trace = sweeps_[where.sweep].reflections[where.trace];
    const std::size_t n = trace.re.size();
    Boxes& boxes = boxes_.emplace_back();
    boxes.blocks.reserve((n + kBlockSamples - 1) / kBlockSamples);
    for (std::size_t first = 0; first < n; first += kBlockSamples) {
      boxes.blocks.push_back(BlockBox(trace, first, std::min(n, first + kBlockSamples)));
    }
    boxes.groups.assign((boxes.blocks.size() + kBlockSamples - 1) / kBlockSamples, kEmpty);
    for (std::size_t b = 0; b < boxes.blocks.size(); ++b) {
      Include(boxes.groups[b / kBlockSamples], boxes.blocks[b]);
    }
  }
}

std::optional<smith::GammaPoint> SampleIndex::Position(const SampleRef& sample) const {
  if (sample.transmission || sample.sweep >= sweeps_.size()) return std::nullopt;
  const Sweep& sweep = sweeps_[sample.sweep];
  if (sample.trace >= sweep.reflections.size()) return std::nullopt;
  const Trace& trace = sweep.reflections[sample.trace];
  if (sample.sample >= trace.re.size()) return std::nullopt;
  return Placed(trace, sample.sample);
}

std::optional<SampleRef> SampleIndex::Nearest(smith::GammaPoint at, double reach,
                                              std::optional<std::size_t> only_trace) const {
  if (!(reach >= 0) || !std::isfinite(at.re) || !std::isfinite(at.im)) return std::nullopt;
  // The traces and their samples are visited in order and a sample replaces the best only
  // when strictly nearer: of samples as near, the first stays.
  double best = reach * reach;
  std::optional<SampleRef> found;
  for (std::size_t t = 0; t < traces_.size(); ++t) {
    if (only_trace && t != *only_trace) continue;
    const ChartTrace& where = traces_[t];
    const Trace& trace = sweeps_[where.sweep].reflections[where.trace];
    const Boxes& boxes = boxes_[t];
    for (std::size_t g = 0; g < boxes.groups.size(); ++g) {
      if (LeastDistance(boxes.groups[g], at) > best) continue;
      const std::size_t last_block = std::min(boxes.blocks.size(), (g + 1) * kBlockSamples);
      for (std::size_t b = g * kBlockSamples; b < last_block; ++b) {
        if (LeastDistance(boxes.blocks[b], at) > best) continue;
        const std::size_t last = std::min(trace.re.size(), (b + 1) * kBlockSamples);
        for (std::size_t i = b * kBlockSamples; i < last; ++i) {
          const auto p = Placed(trace, i);
          if (!p) continue;
          const double d = (p->re - at.re) * (p->re - at.re) + (p->im - at.im) * (p->im - at.im);
          if (d < best || (d == best && !found)) {
            best = d;
            found = SampleRef{where.sweep, false, where.trace, i};
          }
        }
      }
    }
  }
  return found;
}

}  // namespace koberlin::sweep
