// The sample index against a scan of every sample, on random sweeps with failed samples,
// samples outside the unit circle, many samples on one spot, and smooth stretches long
// enough that whole blocks and groups of blocks lie out of reach.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <limits>
#include <optional>
#include <random>

#include "sweep/sample_index.h"

namespace koberlin::sweep {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The scan: every finite sample, where the chart draws it, nearest first, ties to the
// first in the order of the traces and of frequency.
std::optional<SampleRef> Scan(const std::vector<Sweep>& sweeps, smith::GammaPoint at, double reach,
                              std::optional<std::size_t> only_trace) {
  std::optional<SampleRef> best;
  double best_d = reach * reach;
  std::size_t chart_trace = 0;
  for (std::size_t s = 0; s < sweeps.size(); ++s) {
    for (std::size_t t = 0; t < sweeps[s].reflections.size(); ++t, ++chart_trace) {
      if (only_trace && *only_trace != chart_trace) continue;
      const Trace& trace = sweeps[s].reflections[t];
      for (std::size_t i = 0; i < trace.re.size(); ++i) {
        if (!std::isfinite(trace.re[i]) || !std::isfinite(trace.im[i])) continue;
        const smith::GammaPoint p = smith::PlaceOnDisc(trace.re[i], trace.im[i]).at;
        const double d = (p.re - at.re) * (p.re - at.re) + (p.im - at.im) * (p.im - at.im);
        if (d < best_d || (d == best_d && !best)) {
          best_d = d;
          best = SampleRef{s, false, t, i};
        }
      }
    }
  }
  return best;
}

std::vector<Sweep> RandomSweeps(std::mt19937_64& rng) {
  std::uniform_real_distribution<double> unit(-1.3, 1.3);
  std::uniform_real_distribution<double> step(-0.01, 0.01);
  std::uniform_int_distribution<int> kind(0, 9);
  std::vector<Sweep> sweeps(1 + rng() % 3);
  for (Sweep& sweep : sweeps) {
    // Now and then a sweep longer than a group of blocks (4096 samples).
    const std::size_t n = rng() % 8 == 0 ? 4000 + rng() % 6000 : rng() % 400;
    // Smooth sweeps walk in small steps, as measured ones do; the others jump about.
    const bool smooth = rng() % 2 == 0;
    sweep.reflections.resize(1 + rng() % 2);
    for (Trace& trace : sweep.reflections) {
      double re = unit(rng);
      double im = unit(rng);
      for (std::size_t i = 0; i < n; ++i) {
        if (smooth) {
          re = std::clamp(re + step(rng), -1.3, 1.3);
          im = std::clamp(im + step(rng), -1.3, 1.3);
        } else {
          re = unit(rng);
          im = unit(rng);
        }
        double sample_re = re;
        double sample_im = im;
        switch (kind(rng)) {
          case 0:  // failed
            sample_re = sample_im = kNaN;
            break;
          case 1:  // on one spot, shared with other samples and traces
            sample_re = 0.25;
            sample_im = -0.5;
            break;
          case 2:  // half failed
            (rng() % 2 ? sample_re : sample_im) = kNaN;
            break;
          default:
            break;
        }
        trace.re.push_back(sample_re);
        trace.im.push_back(sample_im);
      }
      // A whole block of failed samples.
      if (n > 200 && rng() % 2) std::fill_n(trace.re.begin() + 64, 64, kNaN);
    }
  }
  return sweeps;
}

// A drawn sample of `sweeps`, if it has any.
std::optional<smith::GammaPoint> SomeSample(const std::vector<Sweep>& sweeps,
                                            std::mt19937_64& rng) {
  const Sweep& sweep = sweeps[rng() % sweeps.size()];
  const Trace& trace = sweep.reflections[rng() % sweep.reflections.size()];
  if (trace.re.empty()) return std::nullopt;
  const std::size_t i = rng() % trace.re.size();
  if (!std::isfinite(trace.re[i]) || !std::isfinite(trace.im[i])) return std::nullopt;
  return smith::PlaceOnDisc(trace.re[i], trace.im[i]).at;
}

}  // namespace

TEST(SampleIndex, AgreesWithAScanOfEverySample) {
  std::mt19937_64 rng(18);
  std::uniform_real_distribution<double> place(-1.2, 1.2);
  std::uniform_real_distribution<double> reach(0, 0.3);
  std::uniform_real_distribution<double> nudge(-0.02, 0.02);
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  for (int round = 0; round < 200; ++round) {
    const std::vector<Sweep> sweeps = RandomSweeps(rng);
    const SampleIndex index(sweeps);
    const std::size_t traces = index.traces().size();
    for (int query = 0; query < 50; ++query) {
      smith::GammaPoint at{place(rng), place(rng)};
      double r = query % 7 == 0 ? 0 : reach(rng);
      const auto sample = SomeSample(sweeps, rng);
      if (query % 10 == 0) {
        at = {0.25, -0.5};  // exactly on the crowded spot
      } else if (query % 4 == 1 && sample) {
        // Near a sample, or on it (reach 0), or a last bit off it with a reach of exactly
        // the distance to it: the sample is as far as the reach allows.
        at = {sample->re + (query % 3 ? nudge(rng) : 0), sample->im};
        if (query % 8 == 5) {
          at.im = std::nextafter(sample->im, 2.0);
          r = std::sqrt((sample->im - at.im) * (sample->im - at.im));
        }
      } else if (query % 25 == 3) {
        r = kInfinity;
      }
      const std::optional<std::size_t> only =
          query % 3 == 0 ? std::optional<std::size_t>(rng() % traces) : std::nullopt;
      const auto got = index.Nearest(at, r, only);
      const auto want = Scan(sweeps, at, r, only);
      ASSERT_TRUE(got == want) << std::setprecision(17) << "round " << round << " query " << query
                               << " at (" << at.re << ", " << at.im << ") reach " << r;
    }
  }
}

TEST(SampleIndex, PositionsAreWhereTheChartDrawsThem) {
  std::vector<Sweep> sweeps(1);
  sweeps[0].reflections.push_back({0, 0, {0.5, 3, kNaN, 0.1}, {-0.25, 4, 0, kNaN}});
  sweeps[0].transmissions.push_back({1, 0, {0.5}, {0.5}});
  const SampleIndex index(sweeps);
  EXPECT_DOUBLE_EQ(index.Position({0, false, 0, 0})->re, 0.5);
  EXPECT_DOUBLE_EQ(index.Position({0, false, 0, 0})->im, -0.25);
  // |Γ| = 5: on the rim at its own angle.
  EXPECT_DOUBLE_EQ(index.Position({0, false, 0, 1})->re, 0.6);
  EXPECT_DOUBLE_EQ(index.Position({0, false, 0, 1})->im, 0.8);
  ASSERT_FALSE(index.Position({0, false, 0, 2}));  // failed
  ASSERT_FALSE(index.Position({0, false, 0, 3}));
  ASSERT_FALSE(index.Position({0, false, 0, 4}));  // past the end
  ASSERT_FALSE(index.Position({0, true, 0, 0}));   // not on this chart
  ASSERT_FALSE(index.Position({1, false, 0, 0}));
}

}  // namespace koberlin::sweep
