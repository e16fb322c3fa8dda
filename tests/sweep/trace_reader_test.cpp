// A trace's values worked out when asked, from any sample on and with the group delay's
// phase taken up at its marks, against the values of the whole trace at once as the plot
// worked them out before it kept none (the model below): the same bits, on random traces
// whose phase wraps many times, with failed samples, runs of them longer than the marks'
// spacing and repeated frequencies.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

#include "plot/frequency_plot.h"
#include "sweep/view_quantity.h"
#include "tests/sweep/trace_values.h"

namespace koberlin::sweep {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The model: every value of the trace in one pass, the phase unwrapped from the start.
std::vector<double> ModelValues(ViewQuantity quantity, const Sweep& sweep, const Trace& trace) {
  const std::size_t count = trace.re.size();
  std::vector<double> values(count, kNaN);
  if (quantity != ViewQuantity::kGroupDelay) {
    for (std::size_t i = 0; i < count; ++i)
      values[i] = plot::QuantityOfMagnitude(*PlotQuantityOf(quantity),
                                            std::hypot(trace.re[i], trace.im[i]));
    return values;
  }
  std::vector<double> phase(count, kNaN);
  bool any = false;
  double last = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const double wrapped = std::atan2(trace.im[i], trace.re[i]);
    if (std::isnan(wrapped)) continue;
    double value = wrapped;
    if (any) value = last + std::remainder(wrapped - last, 2 * std::numbers::pi);
    phase[i] = value;
    last = value;
    any = true;
  }
  const std::vector<double>& hz = sweep.frequency_hz;
  for (std::size_t i = 0; i < count && count > 1; ++i) {
    if (std::isnan(phase[i])) continue;
    const std::size_t before = i == 0 ? i : i - 1;
    const std::size_t after = i + 1 == count ? i : i + 1;
    values[i] =
        -(phase[after] - phase[before]) / (2 * std::numbers::pi * (hz[after] - hz[before])) * 1e9;
  }
  return values;
}

// A transmission-like trace: its phase turning by up to 3 rad a step, failed samples now
// and then and a run of them past a mark's spacing, a few frequencies repeated.
Sweep MakeSweep(std::mt19937_64& random, std::size_t count) {
  Sweep sweep;
  Trace& trace = sweep.transmissions.emplace_back();
  std::uniform_real_distribution<double> turn(-3, 3);
  std::uniform_real_distribution<double> magnitude(0, 1.2);
  std::uniform_int_distribution<int> kind(0, 39);
  double phase = 0;
  double hz = 1e9;
  const std::size_t run = count / 3;  // failed from here
  for (std::size_t i = 0; i < count; ++i) {
    if (kind(random) != 0) hz += 1e6;
    sweep.frequency_hz.push_back(hz);
    phase += turn(random);
    const bool failed = kind(random) == 0 || (i >= run && i < run + 2 * kPhaseMarkSamples + 5);
    const double m = kind(random) == 1 ? 0 : magnitude(random);
    trace.re.push_back(failed ? kNaN : m * std::cos(phase));
    trace.im.push_back(failed ? kNaN : m * std::sin(phase));
  }
  return sweep;
}

std::uint64_t Bits(double value) {
  return std::bit_cast<std::uint64_t>(value);
}

}  // namespace

TEST(TraceReader, ReadsTheSameBitsFromAnySample) {
  std::mt19937_64 random(18);
  const std::size_t spacing = kPhaseMarkSamples;
  for (const std::size_t count : std::initializer_list<std::size_t>{
           0, 1, 2, 3, spacing - 1, spacing, spacing + 1, 3 * spacing, 5000}) {
    for (const ViewQuantity quantity :
         {ViewQuantity::kGroupDelay, ViewQuantity::kGain, ViewQuantity::kReturnLoss,
          ViewQuantity::kVswr, ViewQuantity::kGamma, ViewQuantity::kMismatchLoss}) {
      const Sweep sweep = MakeSweep(random, count);
      const Trace& trace = sweep.transmissions[0];
      const std::vector<double> model = ModelValues(quantity, sweep, trace);
      const std::vector<double> marks = PhaseMarks(trace);
      ASSERT_EQ(marks.size(), (count + spacing - 1) / spacing);
      const TraceReader reader(quantity, sweep, trace, marks);
      ASSERT_EQ(reader.size(), count);
      const std::vector<double> whole = TraceValues(quantity, sweep, trace);
      ASSERT_EQ(whole.size(), count);
      for (std::size_t i = 0; i < count; ++i) {
        ASSERT_EQ(Bits(whole[i]), Bits(model[i]));
        ASSERT_EQ(Bits(reader.At(i)), Bits(model[i]));
      }
      // Runs from random samples, the marks' samples and those either side of them.
      std::vector<std::size_t> starts;
      for (int k = 0; k < 20 && count > 0; ++k)
        starts.push_back(std::uniform_int_distribution<std::size_t>(0, count - 1)(random));
      for (std::size_t at = 0; at < count; at += spacing) {
        for (const std::size_t near : {at, at + 1, at + spacing - 1})
          if (near < count) starts.push_back(near);
      }
      for (const std::size_t first : starts) {
        const std::size_t length = std::uniform_int_distribution<std::size_t>(
            0, std::min<std::size_t>(count - first, 3 * spacing))(random);
        std::vector<double> run(length, 1.5);
        reader.Read(first, run);
        for (std::size_t k = 0; k < length; ++k) ASSERT_EQ(Bits(run[k]), Bits(model[first + k]));
      }
    }
  }
}

}  // namespace koberlin::sweep
