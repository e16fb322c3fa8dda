// The plot's pass over a trace against the values of the whole trace, as the plot used
// them before it kept none: the same block extremes, the same range for the value axis,
// the same breaks in the line and the same bands meeting the limit, bit for bit, on random
// reflections with failed samples, perfect matches and lossless loads (unbounded values)
// and on group delays with samples without one; and a cancelled pass stopping at once.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <complex>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <random>
#include <span>
#include <vector>

#include "plot/frequency_plot.h"
#include "plot/plot_data.h"
#include "sweep/trace_summary.h"
#include "tests/sweep/trace_values.h"

namespace koberlin::sweep {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// A reflection wandering through the limits' values, with failed samples, |Γ| 0 and 1 now
// and then, and a stretch about a perfect match; the same trace as a transmission, whose
// record holds a random delay for each sample, a few without one.
Sweep MakeSweep(std::mt19937_64& random, std::size_t count) {
  Sweep sweep;
  Trace& trace = sweep.reflections.emplace_back();
  TransmissionRecord& record = sweep.record.transmissions.emplace_back();
  std::uniform_real_distribution<double> delay_s(-1e-8, 1e-8);
  std::uniform_real_distribution<double> step(-0.05, 0.05);
  std::uniform_real_distribution<double> turn(-3, 3);
  std::uniform_int_distribution<int> kind(0, 49);
  double magnitude = 0.3;
  double phase = 0;
  for (std::size_t i = 0; i < count; ++i) {
    sweep.frequency_hz.push_back(1e9 + 1e5 * static_cast<double>(i));
    magnitude = std::clamp(magnitude + step(random), 0.0, 0.95);
    phase += turn(random);
    const int k = kind(random);
    const double m = k == 1 ? 0 : k == 2 ? 1 : magnitude;
    const std::complex<double> gamma = std::polar(m, phase);
    trace.re.push_back(k == 0 ? kNaN : gamma.real());
    trace.im.push_back(k == 0 ? kNaN : gamma.imag());
    record.delays.push_back(Real6::FromDouble(delay_s(random)));
    if (k == 0) record.failures.push_back({i, std::nullopt, "Invalid operation", i + 1});
    if (k == 3) record.undelayed.push_back({i, ""});
  }
  sweep.transmissions.push_back(trace);
  return sweep;
}

std::uint64_t Bits(double value) {
  return std::bit_cast<std::uint64_t>(value);
}

}  // namespace

TEST(TraceSummary, SameAsTheWholeTrace) {
  std::mt19937_64 random(18);
  const std::atomic<bool> go{false};
  for (const std::size_t count :
       std::initializer_list<std::size_t>{0, 1, kMergeBlock - 1, kMergeBlock + 1, 5000}) {
    for (const Quantity quantity : {Quantity::kReturnLoss, Quantity::kVswr, Quantity::kReflCoeff,
                                    Quantity::kMismatchLoss, Quantity::kGroupDelay}) {
      for (const std::optional<bands::Limit> limit :
           {std::optional<bands::Limit>{},
            std::optional(bands::Limit{bands::Limit::Kind::kVswr, 2}),
            std::optional(bands::Limit{bands::Limit::Kind::kReturnLoss, 10})}) {
        const Sweep sweep = MakeSweep(random, count);
        const Trace& trace = TraceOf(quantity, sweep, 0);
        const TraceSummary summary = Summarise(quantity, sweep, 0, limit, go);
        const std::vector<double> values = TraceValues(quantity, sweep, 0);
        // The blocks.
        ASSERT_EQ(summary.blocks.size(), (count + kMergeBlock - 1) / kMergeBlock);
        for (std::size_t b = 0; b < summary.blocks.size(); ++b) {
          const std::size_t at = b * kMergeBlock;
          const Extremes expected =
              ExtremesOf(at, std::span(values).subspan(at, std::min(kMergeBlock, count - at)));
          ASSERT_EQ(summary.blocks[b].least, expected.least);
          ASSERT_EQ(summary.blocks[b].greatest, expected.greatest);
        }
        // The range: every finite value short of the stand-in, the first of equal ones.
        const double stand_in = ViewAxis(quantity).stand_in;
        double low = kInfinity;
        double high = -kInfinity;
        for (const double value : values) {
          if (!std::isfinite(value) || value >= stand_in) continue;
          low = std::min(low, value);
          high = std::max(high, value);
        }
        ASSERT_EQ(Bits(summary.low), Bits(low));
        ASSERT_EQ(Bits(summary.high), Bits(high));
        // The breaks: the first sample of each run without a value.
        std::vector<std::size_t> gaps;
        for (std::size_t i = 0; i < count; ++i) {
          if (std::isnan(values[i]) && (i == 0 || !std::isnan(values[i - 1]))) gaps.push_back(i);
        }
        ASSERT_EQ(summary.gaps, gaps);
        // The bands, found on the drawn doubles.
        std::vector<bands::Band> passing;
        if (limit) {
          bands::BandFinder finder(*limit);
          for (std::size_t i = 0; i < count; ++i) {
            const double magnitude = std::hypot(trace.re[i], trace.im[i]);
            if (std::isnan(magnitude)) continue;
            finder.Add(sweep.frequency_hz[i],
                       plot::QuantityOfMagnitude(Quantity::kReturnLoss, magnitude),
                       plot::QuantityOfMagnitude(Quantity::kVswr, magnitude));
          }
          finder.Finish();
          passing = finder.bands();
          ASSERT_TRUE(count < 5000 || !passing.empty());
        }
        ASSERT_EQ(summary.passing.size(), passing.size());
        for (std::size_t p = 0; p < passing.size(); ++p) {
          ASSERT_EQ(Bits(summary.passing[p].low_hz), Bits(passing[p].low_hz));
          ASSERT_EQ(Bits(summary.passing[p].high_hz), Bits(passing[p].high_hz));
        }
      }
    }
  }
}

TEST(TraceSummary, CancelledPassStopsAtOnce) {
  std::mt19937_64 random(5);
  const Sweep sweep = MakeSweep(random, 100'000);
  const std::atomic<bool> stop{true};
  for (const Quantity quantity : {Quantity::kReturnLoss, Quantity::kGroupDelay}) {
    const TraceSummary summary =
        Summarise(quantity, sweep, 0, bands::Limit{bands::Limit::Kind::kVswr, 2}, stop);
    ASSERT_TRUE(summary.blocks.empty());
  }
}

}  // namespace koberlin::sweep
